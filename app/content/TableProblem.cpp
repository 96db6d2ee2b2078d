/*
 * Formats table problems as one line and sends reports to the caller's list or into an exception.
 */
#include "app/content/TableProblem.h"

std::string describe(const TableProblem& problem) {
    std::string out = problem.file;
    if (problem.row > 0) out += ": row " + std::to_string(problem.row);
    if (!problem.column.empty()) out += (problem.row > 0 ? ", column " : ": column ") + problem.column;
    out += ": ";
    if (problem.severity == ProblemSeverity::Warning) out += "warning: ";
    out += problem.message;
    return out;
}

// The base is initialised first, so describe reads the problem before the move empties it.
TableError::TableError(TableProblem problem) : std::runtime_error(describe(problem)), problem_(std::move(problem)) {}

void ProblemSink::report(TableProblem problem) {
    if (problem.severity == ProblemSeverity::Error) ++errors_;
    if (!collected_) {
        if (problem.severity == ProblemSeverity::Error) throw TableError(std::move(problem));
        // Without a list, warnings are dropped.
        return;
    }
    collected_->push_back(std::move(problem));
}
