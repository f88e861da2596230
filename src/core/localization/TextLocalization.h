#pragma once
// TextLocalization: the component on every translatable label. It shows the translation of its
// key (optionally with "{0}" replaced by a parameter, upper-cased, prefixed) on the engine::Text of
// its object, draws it with the current language's font, and refreshes whenever the language
// changes.
//
//   auto* loc = TextLocalization::Attach(label, "strPlay");        // authored key
//   loc->SetText("strLevelX", "12", true, "");                      // a key with a parameter
//
// Lifecycle: when it awakes it fills its injected fields (the LocalizationService), takes the Text
// of its object, subscribes Refresh to OnChangeLanguage and refreshes; it refreshes again each
// time it becomes active, and unsubscribes when destroyed. Without a service it shows the key.
//
// Text rules (SetText): an empty key or needLocalized false shows the parameter (empty key) or the
// key with "{0}" replaced by the parameter; otherwise the translation, with "{0}" replaced when a
// parameter is set. An empty translation is logged and leaves the text unchanged. Then
// upper-casing (all, then first character) and the prefix.
//
// Fonts: the font the label was authored with ("", "bold" or "display") is kept; a language that
// names its own font F draws the label with F ("bold" and "display" labels with "F-bold"), the
// others with the authored one.
#include <string>
#include <string_view>

#include "core/services/InjectField.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace tavik {

class LocalizationService;

class TextLocalization : public engine::Component, public IInjectable {
public:
    // Adds the component to the object of `text` with an authored key and refreshes it. Null when
    // `text` is null.
    static TextLocalization* Attach(engine::Text* text, std::string localKey, bool toUpperAll = false,
                                    bool toUpperFirst = true);

    // Shows `key` (translated, "{0}" = `param`) on `text` through its TextLocalization, adding one
    // when it has none; the key then follows language changes. Null when `text` is null.
    static TextLocalization* Show(engine::Text* text, std::string key, std::string param = {});

    // Authored values; Refresh() applies them.
    void SetLocalKey(std::string key) { _localKey = std::move(key); }
    const std::string& GetLocalKey() const { return _localKey; }
    void SetToUpperAll(bool value) { _toUpperAll = value; }
    void SetToUpperFirst(bool value) { _toUpperFirst = value; }
    void SetNeedLocalized(bool value) { _needLocalized = value; }
    // Sets the "{0}" value and refreshes.
    void SetParam(std::string param);

    void Refresh();
    void SetText(std::string key, std::string param, bool needLocalized, std::string_view prefix);

    // The key shown: _localKey when set, else the key last set.
    const std::string& Key() const { return _localKey.empty() ? _key : _localKey; }
    const std::string& Param() const { return _param; }
    engine::Text* GetText() const { return _txt.Get(); }

protected:
    void DeclareInjectFields(InjectTable& table) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void ApplyFont(engine::Text& text) const;
    bool FindText();

    std::string _localKey;
    bool _toUpperAll = false;
    bool _toUpperFirst = true;
    engine::Ref<LocalizationService> _localizationService;
    engine::Ref<engine::Text> _txt;
    std::string _key;
    bool _needLocalized = true;
    std::string _param;

    std::string _authoredFont;
    bool _fontTaken = false;
    engine::Ref<LocalizationService> _subscribedTo;
    bool _awake = false;
};

}  // namespace tavik
