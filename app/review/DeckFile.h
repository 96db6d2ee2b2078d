// Where a learner identity's review deck lives: beside its record files in the storage folder,
// named like them ("Review.offline.sqlite", "Review.<user id>.sqlite"), so that the offline
// learner and every account keep their own deck.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/content/Enums.h"

namespace review {

/// `recordFolder` is RecordStore::folder().
std::filesystem::path deckFile(const std::filesystem::path& recordFolder, NetworkStatus type,
                               const std::optional<std::string>& userId);

}  // namespace review
