/*
 * Appends ".sqlite" only after storageFileName has processed the identity's name, so the extension
 * itself never passes through that call.
 */
#include "app/review/DeckFile.h"

#include "app/state/StorageFileName.h"
#include "app/state/UtilLocalStorage.h"

namespace review {

std::filesystem::path deckFile(const std::filesystem::path& recordFolder, NetworkStatus type,
                               const std::optional<std::string>& userId) {
    return recordFolder / (storageFileName(UtilLocalStorage::IdentityFileName("Review", type, userId)) + ".sqlite");
}

}  // namespace review
