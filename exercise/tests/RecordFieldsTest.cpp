// The tables of the record's fields name every field once, so no field is left out of what the
// editions show and of what the judges compare.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "exercise/TRecordFields.h"

namespace exercise {
namespace {

// Stands in for any one member of an aggregate as it is initialised.
struct TAnyMember {
    template <typename T>
    operator T() const;  // NOLINT(google-explicit-constructor): converts to every member type
};

// How many members an aggregate has: the most initialisers it takes.
template <typename T, typename... Members>
constexpr std::size_t MemberCount() {
    if constexpr (requires { T{Members{}..., TAnyMember{}}; }) {
        return MemberCount<T, Members..., TAnyMember>();
    } else {
        return sizeof...(Members);
    }
}

static_assert(MemberCount<TExercise>() == kRecordFieldCount,
              "a field of TExercise is missing from the tables of TRecordFields.h");

TEST(RecordFields, NameEveryFieldOnceAndByADifferentName) {
    std::set<std::string_view> names;
    auto add = [&names](const auto& table) {
        for (const auto& field : table) {
            EXPECT_TRUE(names.insert(field.Name).second) << field.Name << " twice";
        }
    };
    add(kNumberFields);
    add(kEntryFields);
    add(kBoardTexts);
    add(kBoardVerdicts);
    add(kBoardGroups);
    EXPECT_EQ(names.size(), kRecordFieldCount);
}

TEST(RecordFields, EachNameReachesItsOwnField) {
    // A field written through its table entry changes the record there and nowhere else.
    for (const auto& [name, member] : kBoardTexts) {
        TExercise record;
        record.*member = "x";
        for (const auto& [other, otherMember] : kBoardTexts) {
            EXPECT_EQ(record.*otherMember == "x", other == name) << name << " and " << other;
        }
    }
}

}  // namespace
}  // namespace exercise
