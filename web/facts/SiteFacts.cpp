// Prints the facts of the design that the site shows outside the form, as JSON, for the site's
// build: the window's caption, each operation's frame caption, and the pixel sizes the form sets
// each web font in. The pages, the manifests and the web fonts are made from them, so none of
// these texts or sizes is typed a second time.
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "exercise/TOperation.h"
#include "form/TFormDesign.h"
#include "web/bindings/TJsonWriter.h"
#include "web/bindings/TWebTextMeasure.h"
#include "web/bindings/TrainerModule.h"

namespace {

// Every size each web font is drawn at: the window's own font and every control's.
std::map<std::string, std::set<int>> FontSizes() {
    std::map<std::string, std::set<int>> sizes;
    sizes[web::WebFontFamily(form::kFormFont.Family)].insert(form::kFormFont.PixelSize);
    for (const auto& [name, operation] : web::kOperationNames) {
        for (const form::TControlDesign& control : form::FormDesign(operation)) {
            if (control.Font.PixelSize > 0) {
                sizes[web::WebFontFamily(control.Font.Family)].insert(control.Font.PixelSize);
            }
        }
    }
    return sizes;
}

}  // namespace

int main() {
    web::TJsonWriter json;
    json.BeginObject().Key("caption").Value(form::kFormCaption).Key("boards").BeginObject();
    for (const auto& [name, operation] : web::kOperationNames) {
        json.Key(name).Value(form::BoardCaption(operation));
    }
    json.EndObject().Key("fonts").BeginObject();
    for (const auto& [family, sizes] : FontSizes()) {
        json.Key(family).BeginArray();
        for (const int size : sizes) {
            json.Value(size);
        }
        json.EndArray();
    }
    json.EndObject().EndObject();
    std::puts(json.Text().c_str());
    return 0;
}
