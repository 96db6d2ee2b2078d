/*
 * Converts between CSV text and records of fields. parseCsv walks the bytes once: each pass of the
 * outer loop builds a record, each pass of the inner one a field, while a line counter runs along
 * for messages. An error returns at once with the records finished so far still in the document,
 * so callers must test error before using them.
 */
#include "app/content/Csv.h"

CsvDocument parseCsv(std::string_view text) {
    CsvDocument doc;
    // Left in place, the mark would become part of the first header name, which would then match
    // no column.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    std::size_t i = 0;
    std::size_t line = 1;
    while (i < text.size()) {
        CsvRecord record;
        record.line = line;
        std::string field;
        bool recordDone = false;
        while (!recordDone) {
            field.clear();
            if (i < text.size() && text[i] == '"') {
                // Kept because line moves on with each line break inside the quotes, while the
                // error should point to the opening quote.
                const std::size_t openedAt = line;
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        doc.error = CsvParseError{openedAt, "quoted field is not closed"};
                        return doc;
                    }
                    const char c = text[i++];
                    if (c == '"') {
                        // A doubled quote stands for one character and the field goes on; a single
                        // one closes it.
                        if (i < text.size() && text[i] == '"') {
                            field.push_back('"');
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n') ++line;
                    field.push_back(c);
                }
                // Only a comma, a line end or the end of the text may follow the closing quote.
                if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    doc.error = CsvParseError{line, "text after the closing quote of a field"};
                    return doc;
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    if (text[i] == '"') {
                        doc.error = CsvParseError{line, "quote inside an unquoted field"};
                        return doc;
                    }
                    field.push_back(text[i++]);
                }
            }
            record.fields.push_back(field);
            if (i >= text.size()) {
                recordDone = true;
            } else if (text[i] == ',') {
                // The inner loop runs again even if the text ends here, so "a," gives two fields,
                // "a" and "".
                ++i;
            } else {
                // CRLF, a lone LF and a lone CR each count as one line end.
                if (text[i] == '\r') ++i;
                if (i < text.size() && text[i] == '\n') ++i;
                ++line;
                recordDone = true;
            }
        }
        // A blank line (one empty field) is not a record.
        if (record.fields.size() == 1 && record.fields[0].empty()) continue;
        doc.records.push_back(std::move(record));
    }
    return doc;
}

std::string writeCsv(const std::vector<std::vector<std::string>>& records) {
    std::string out;
    for (const auto& record : records) {
        for (std::size_t k = 0; k < record.size(); ++k) {
            if (k > 0) out.push_back(',');
            const std::string& field = record[k];
            // The field 5" is written as "5""", its quote doubled inside the enclosing pair. An
            // empty field alone in its record is quoted too, as its line would otherwise be blank.
            const bool quote =
                field.find_first_of(",\"\r\n") != std::string::npos || (record.size() == 1 && field.empty());
            if (!quote) {
                out += field;
                continue;
            }
            out.push_back('"');
            for (char c : field) {
                if (c == '"') out.push_back('"');
                out.push_back(c);
            }
            out.push_back('"');
        }
        out += "\r\n";
    }
    return out;
}
