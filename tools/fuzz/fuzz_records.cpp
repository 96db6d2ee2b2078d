// libFuzzer target: feeds arbitrary bytes to the record decoder for every record kind. The
// decoder must either return a record or throw NrbfError; anything else (a crash, a sanitizer
// report, another exception) is a finding. A decoded record must also survive re-encoding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/nrbf/NrbfError.h"
#include "app/state/NrbfRecordCodec.h"

namespace {

template <class T>
void decode(std::string_view bytes) {
    try {
        const T record = nrbfDecode<T>(bytes);
        if (!(nrbfDecode<T>(nrbfEncode(record)) == record)) __builtin_trap();
    } catch (const NrbfError&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    decode<Auth>(bytes);
    decode<AppMeta>(bytes);
    decode<Progress>(bytes);
    return 0;
}
