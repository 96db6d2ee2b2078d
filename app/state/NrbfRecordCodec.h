// Turns the learner's records into the bytes of their record files (MS-NRBF object graphs that
// independent decoders read) and back. Decoding a file yields a record equal in every field.
#pragma once

#include <string>
#include <string_view>

#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/Progress.h"

std::string nrbfEncode(const Auth& record);
std::string nrbfEncode(const AppMeta& record);
std::string nrbfEncode(const Progress& record);

// Throw NrbfRecordKindError when the bytes hold another of the records, NrbfError when they
// hold no decodable record at all.
template <class T>
T nrbfDecode(std::string_view bytes);

template <>
Auth nrbfDecode<Auth>(std::string_view bytes);
template <>
AppMeta nrbfDecode<AppMeta>(std::string_view bytes);
template <>
Progress nrbfDecode<Progress>(std::string_view bytes);
