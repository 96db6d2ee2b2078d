// A problem found in a content table: which file, which row (1-based position in `dataArray`; 0
// for the file as a whole) and which column. The reader, the importer and the content check all
// report through it so that every message points at the place to fix.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

enum class ProblemSeverity { Error, Warning };

struct TableProblem {
    std::string file;
    std::size_t row = 0;
    std::string column;
    std::string message;
    ProblemSeverity severity = ProblemSeverity::Error;
};

// "Tables/Chapters.json: row 3, column chapterid: expected int, found string".
std::string describe(const TableProblem& problem);

// Thrown by a table load that is not collecting problems: the first problem found.
class TableError : public std::runtime_error {
public:
    explicit TableError(TableProblem problem);
    const TableProblem& problem() const { return problem_; }

private:
    TableProblem problem_;
};

// Where problems go: a collecting sink keeps all of them, a strict one throws the first error.
class ProblemSink {
public:
    ProblemSink() = default;  // strict
    explicit ProblemSink(std::vector<TableProblem>& collected) : collected_(&collected) {}

    void report(TableProblem problem);
    bool collecting() const { return collected_ != nullptr; }
    std::size_t errorCount() const { return errors_; }

private:
    std::vector<TableProblem>* collected_ = nullptr;
    std::size_t errors_ = 0;
};
