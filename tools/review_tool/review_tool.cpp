// review_tool: the review deck's scheduler from the command line.
//
//   review_tool schedule < log.csv
//
// reads reviews as CSV lines `card,time,rating` (time ISO 8601 UTC, rating 1-4, in time order;
// a first line "card,time,rating" is taken as a header) and prints for each one
// `card,time,rating,stability,difficulty,interval_days`, scheduled by FSRS-6 with the default
// parameters and desired retention, without fuzz or same-day learning steps.
#include "app/review/Fsrs.h"
#include "app/review/UtcTime.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <string_view>

namespace {

int usage() {
    std::cerr << "usage: review_tool schedule < reviews.csv\n"
                 "  reads card,time,rating lines (time like 2027-01-04T09:00:00Z, rating 1-4)\n"
                 "  prints card,time,rating,stability,difficulty,interval_days\n";
    return 2;
}

int fail(std::size_t lineNumber, const std::string& why) {
    std::cerr << "review_tool: line " << lineNumber << ": " << why << "\n";
    return 1;
}

int schedule() {
    const review::Fsrs fsrs;
    std::map<std::string, review::CardMemory> cards;
    std::string line;
    std::size_t lineNumber = 0;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') { line.pop_back(); }
        if (line.empty() || (lineNumber == 1 && line == "card,time,rating")) { continue; }
        const auto first = line.find(',');
        const auto second = first == std::string::npos ? first : line.find(',', first + 1);
        if (second == std::string::npos || line.find(',', second + 1) != std::string::npos) {
            return fail(lineNumber, "expected card,time,rating");
        }
        const std::string card = line.substr(0, first);
        const std::string timeText = line.substr(first + 1, second - first - 1);
        const std::string ratingText = line.substr(second + 1);
        const auto time = review::parseUtcTime(timeText);
        review::Rating rating{};
        if (card.empty()) { return fail(lineNumber, "empty card name"); }
        if (!time) { return fail(lineNumber, "time \"" + timeText + "\" is not like 2027-01-04T09:00:00Z"); }
        if (ratingText.size() != 1 || !review::ratingFromInt(ratingText[0] - '0', rating)) {
            return fail(lineNumber, "rating \"" + ratingText + "\" is not 1, 2, 3 or 4");
        }
        auto& memory = cards[card];
        if (memory.reviewed && *time < memory.lastReview) {
            return fail(lineNumber, "review of " + card + " is earlier than its previous one");
        }
        memory = fsrs.review(memory, *time, rating);
        std::printf("%s,%s,%s,%.4f,%.4f,%d\n", card.c_str(), timeText.c_str(), ratingText.c_str(), memory.stability,
                    memory.difficulty, memory.intervalDays);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string_view(argv[1]) != "schedule") { return usage(); }
    return schedule();
}
