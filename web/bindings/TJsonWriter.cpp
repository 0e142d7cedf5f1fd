/*
 * Appends JSON to one string, with the single flag First_ deciding where commas go. Separate runs
 * before each value and opening bracket and writes a comma unless First_ is set. Opening brackets
 * and Key set the flag, while values and closing brackets clear it, so Key("a"), Value(1),
 * Key("b"), Value(2) give "a":1,"b":2.
 */
#include "web/bindings/TJsonWriter.h"

#include <cstdio>

namespace web {

void TJsonWriter::Separate() {
    if (!First_) {
        Text_ += ',';
    }
    First_ = false;
}

TJsonWriter& TJsonWriter::BeginObject() {
    Separate();
    Text_ += '{';
    First_ = true;
    return *this;
}

TJsonWriter& TJsonWriter::EndObject() {
    Text_ += '}';
    // The closed object is itself an element of what surrounds it, so whatever follows needs a
    // comma. This lets one flag serve any depth without a stack.
    First_ = false;
    return *this;
}

TJsonWriter& TJsonWriter::BeginArray() {
    Separate();
    Text_ += '[';
    First_ = true;
    return *this;
}

TJsonWriter& TJsonWriter::EndArray() {
    Text_ += ']';
    First_ = false;
    return *this;
}

TJsonWriter& TJsonWriter::Key(std::string_view name) {
    Value(name);
    Text_ += ':';
    // The value that follows belongs to the key.
    First_ = true;
    return *this;
}

TJsonWriter& TJsonWriter::Value(std::string_view text) {
    Separate();
    Text_ += '"';
    for (const char character : text) {
        switch (character) {
            case '"':
                Text_ += "\\\"";
                break;
            case '\\':
                Text_ += "\\\\";
                break;
            case '\n':
                Text_ += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(character) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x",
                                  static_cast<unsigned>(static_cast<unsigned char>(character)));
                    Text_ += escaped;
                } else {
                    // UTF-8 passes as it is.
                    Text_ += character;
                }
        }
    }
    Text_ += '"';
    return *this;
}

TJsonWriter& TJsonWriter::Value(std::int64_t number) {
    Separate();
    Text_ += std::to_string(number);
    return *this;
}

TJsonWriter& TJsonWriter::Value(bool flag) {
    Separate();
    Text_ += flag ? "true" : "false";
    return *this;
}

TJsonWriter& TJsonWriter::Value(const std::vector<std::string>& texts) {
    BeginArray();
    for (const std::string& text : texts) {
        Value(text);
    }
    return EndArray();
}

}  // namespace web
