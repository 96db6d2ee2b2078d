#include "tools/reminder/ReminderPlan.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/FileBytes.h"
#include "engine/platform/ScheduleFile.h"

namespace reminder {

std::string AgentState::encode() const {
    std::string out = "handled " + std::to_string(handledUpTo) + "\n";
    out += "dismiss " + std::to_string(dismissGeneration) + "\n";
    for (std::uint32_t id : shownIds) out += "shown " + std::to_string(id) + "\n";
    return out;
}

AgentState AgentState::decode(const std::string& text) {
    AgentState state;
    std::istringstream in(text);
    std::string kind;
    // Lines with an unknown keyword are skipped whole; a number that cannot be parsed ends the
    // reading, and entries read before it are kept.
    while (in >> kind) {
        if (kind == "handled") {
            in >> state.handledUpTo;
        } else if (kind == "dismiss") {
            in >> state.dismissGeneration;
        } else if (kind == "shown") {
            std::uint32_t id = 0;
            if (in >> id) state.shownIds.push_back(id);
        } else {
            std::string rest;
            std::getline(in, rest);
        }
        if (!in) break;
    }
    return state;
}

AgentState AgentState::read(const std::filesystem::path& file) {
    std::string text;
    if (!engine::readFileBytes(file, kMaxBytes, text).ok()) return {};
    return decode(text);
}

bool AgentState::write(const std::filesystem::path& file) const {
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename puts the finished file in place.
        std::ofstream out(temp, std::ios::trunc);
        out << encode();
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

Plan planAt(const engine::ScheduleFile& schedule, const AgentState& state, std::int64_t now) {
    Plan plan;
    // The schedule's own mark holds what was handled even when the agent's memory is lost. A mark
    // past now was made by a clock that ran ahead: it covers nothing still to come.
    const std::int64_t known = std::min(std::max(state.handledUpTo, schedule.handledUpTo), now);
    plan.handledUpTo = known;
    // A first look takes the generation as it is: withdrawals asked before this agent ran were
    // for notifications it never showed.
    plan.withdrawShown = state.dismissGeneration >= 0 && schedule.dismissGeneration != state.dismissGeneration &&
                         !state.shownIds.empty();
    for (const engine::ScheduledNotification& entry : schedule.entries) {
        if (entry.fireEpoch <= known) continue;
        if (entry.fireEpoch > now) {
            if (!plan.nextWake || entry.fireEpoch < *plan.nextWake) plan.nextWake = entry.fireEpoch;
            continue;
        }
        if (now - entry.fireEpoch > kLateLimitSeconds) {
            plan.drop.push_back(entry);
        } else {
            plan.post.push_back(entry);
        }
        if (entry.fireEpoch > plan.handledUpTo) plan.handledUpTo = entry.fireEpoch;
    }
    for (const engine::ScheduledNotification& entry : schedule.entries)
        if (entry.fireEpoch > schedule.handledUpTo && entry.fireEpoch <= plan.handledUpTo) plan.markSchedule = true;
    // Several late reminders of the same kind say the same thing: the newest one is enough.
    if (plan.post.size() > 1) {
        plan.drop.insert(plan.drop.end(), plan.post.begin(), plan.post.end() - 1);
        plan.post.erase(plan.post.begin(), plan.post.end() - 1);
    }
    return plan;
}

}  // namespace reminder
