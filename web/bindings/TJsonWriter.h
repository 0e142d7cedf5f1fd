// A small writer of JSON text, for what the module hands the page: the design once, then what
// each click changed. Values are written in the order they are given; the caller keeps the
// nesting right.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace web {

class TJsonWriter {
  public:
    TJsonWriter& BeginObject();
    TJsonWriter& EndObject();
    TJsonWriter& BeginArray();
    TJsonWriter& EndArray();
    // The name of the next value inside an object.
    TJsonWriter& Key(std::string_view name);
    TJsonWriter& Value(std::string_view text);
    TJsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
    TJsonWriter& Value(std::int64_t number);
    TJsonWriter& Value(int number) { return Value(static_cast<std::int64_t>(number)); }
    TJsonWriter& Value(bool flag);
    // Texts as an array of strings.
    TJsonWriter& Value(const std::vector<std::string>& texts);

    [[nodiscard]] const std::string& Text() const { return Text_; }

  private:
    void Separate();

    std::string Text_;
    bool First_ = true;
};

}  // namespace web
