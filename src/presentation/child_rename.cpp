/*
 * Builds each child's name by replacing every "%d" in the pattern with its padded position, then
 * sets it on the child's object.
 */
#include "presentation/child_rename.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"

namespace {

std::string Padded(int number, ChildRename::Zeros zeros) {
    size_t width = 1;
    if (zeros == ChildRename::Zeros::One_Zero) width = 2;
    if (zeros == ChildRename::Zeros::Two_Zero) width = 3;
    std::string digits = std::to_string(number);
    // Pads but does not cut: with One_Zero, 7 becomes "07" and 123 stays "123".
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string ReplaceAll(std::string text, const std::string& token, const std::string& with) {
    // The search goes on after the inserted text, so that text is not scanned for the token again.
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size()))
        text.replace(at, token.size(), with);
    return text;
}

}  // namespace

void ChildRename::RenameAll() {
    const auto& children = transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        // The index starts at 0 and the names at 1, hence the + 1.
        s = ReplaceAll(Name, "%d", Padded(static_cast<int>(i) + 1, zeros));
        children[i]->gameObject().setName(s);
    }
}

void ChildRename::Declare(engine::TypeBuilder<ChildRename>& type) {
    type.name("ChildRename").FIELD(Name).FIELD(zeros).METHOD(RenameAll);
}
