/*
 * Runs the show and hide cycle of a menu, along with its linked menus and button listeners. Show
 * and Hide flip _isShow, call the start hook, then either finish at once or register with the
 * Updater and fire an animator trigger. Tick then watches the animation and ends the cycle through
 * EndShow or EndHide, which call the matching complete hook. _isShow holds the wanted state, not
 * the finished one, so it already changes when an animation begins.
 */
#include "menus/BaseMenu.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "menus/MenusService.h"

namespace tavik::menus {

// Gives the class name without namespaces, cached per type: "tavik::menus::BaseMenu" has its last
// separator at 12, so the name starts at 14 and is "BaseMenu". If demangling fails, the raw type
// name goes through the same cut.
std::string MenuTypeName(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::string> cache;
    auto it = cache.find(std::type_index(type));
    if (it != cache.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? std::string(demangled) : std::string(type.name());
    std::free(demangled);
    // Template arguments would hold "::" too; menu types are plain classes, so cut at the first
    // '<' before looking for the last namespace separator.
    std::string head = full.substr(0, full.find('<'));
    size_t sep = head.rfind("::");
    std::string name = sep == std::string::npos ? full : full.substr(sep + 2);
    cache.emplace(std::type_index(type), name);
    return name;
}

std::vector<BaseMenu*> BaseMenu::LinkMenus() const {
    std::vector<BaseMenu*> out;
    for (const auto& m : _linkMenus)
        if (BaseMenu* p = m.Get()) out.push_back(p);
    return out;
}

void BaseMenu::Awake() { _animator = GetComponent<engine::Animator>(); }

void BaseMenu::SetBackButton(engine::Button* button) { _backButton = button; }

engine::Button* BaseMenu::BackButton() const { return _backButton.Get(); }

void BaseMenu::SetFirstFocus(engine::Button* button) { _firstFocus = button; }
engine::Button* BaseMenu::FirstFocus() const { return _firstFocus.Get(); }

void BaseMenu::ClickBackButton() {
    if (engine::Button* b = _backButton.Get()) b->Press();  // Press checks that it is usable
}

void BaseMenu::OnDestroy() {
    if (Updater* u = Updater::Instance()) u->Remove(this);
    // Listeners were added with this menu as owner, so they must go before it does; buttons
    // already destroyed resolve to null and are skipped.
    for (const auto& b : _listenedButtons)
        if (engine::Button* button = b.Get()) button->OnClick().RemoveOwner(this);
    _listenedButtons.clear();
}

// Puts the menu in the hidden state directly, without hooks or animation, and passes down the
// links, which therefore must not form a cycle.
void BaseMenu::Init() {
    _isShow = false;
    GetGameObject()->SetActive(false);
    for (BaseMenu* link : LinkMenus()) link->Init();
}

void BaseMenu::InitLinkMenus() {
    for (const engine::Prefab& t : _linkMenusTemplates) AddedLinkMenu(t);
}

void BaseMenu::AddedLinkMenu(const engine::Prefab& linkMenuTemplate) {
    BaseMenu* link = MenusService::GetLinkMenu(linkMenuTemplate);
    if (!link) return;
    // A menu that is already linked is not added twice, so Init reaches it once through this list.
    for (const auto& m : _linkMenus)
        if (m == link) return;
    _linkMenus.emplace_back(link);
}

void BaseMenu::AddedListenerToButton(engine::Button* button, std::function<void()> action) {
    if (!button || !action) return;
    button->OnClick().Add(std::move(action), this);
    _listenedButtons.emplace_back(button);
}

void BaseMenu::PlayTrigger(std::string_view trigger) {
    engine::Animator* a = _animator.Get();
    // EndShow leaves the animator disabled, so it has to be enabled before a trigger can play.
    // Both triggers are cleared first, so that a pending show cannot compete with a new hide, or
    // the reverse.
    a->SetEnabled(true);
    a->ResetTrigger(ShowState);
    a->ResetTrigger(HideState);
    a->SetTrigger(trigger);
}

void BaseMenu::Show() {
    if (_isShow) return;
    _isShow = true;
    engine::GameObject* go = GetGameObject();
    go->SetActive(true);
    go->SetAsLastSibling();  // drawn above every other menu of the parent
    ShowStart();
    if (!_isShow) return;  // the hook hid the menu again
    if (!_animator) {
        ShowComplete();
        return;
    }
    Updater* updater = Updater::Instance();
    if (!updater) {
        // Nothing would watch the animation end: play it, but complete now.
        engine::Log::Error("Updater is NULL");
        PlayTrigger(ShowState);
        ShowComplete();
        return;
    }
    updater->Add(this);
    PlayTrigger(ShowState);
}

void BaseMenu::Hide() {
    Updater* updater = Updater::Instance();
    // Without an updater nothing would call Tick, so the hide below completes at once even when
    // the menu has an animator.
    if (!updater) engine::Log::Error("Updater is NULL");
    if (!_isShow) return;
    // Hiding during a show animation turns Tick to the hide state, so the interrupted show never
    // reaches ShowComplete.
    _isShow = false;
    HideStart();
    if (_isShow) return;  // the hook showed the menu again
    if (_animator && updater) {
        updater->Add(this);
        PlayTrigger(HideState);
        return;
    }
    GetGameObject()->SetActive(false);
    if (updater) updater->Remove(this);
    HideComplete();
}

void BaseMenu::Tick() {
    engine::Animator* a = _animator.Get();
    if (!a || !a->IsEnabled()) return;
    std::string_view state = _isShow ? ShowState : HideState;
    // Until the animator has taken the trigger it is still in the previous state (which may be a
    // finished "show" when a shown menu is shown again).
    if (a->IsTriggerSet(state)) return;
    // A normalized time of 1 is the end of the state: at 0.6 Tick keeps waiting, at 1.0 it
    // finishes.
    if (a->CurrentStateName() != state || a->NormalizedTime() < 1.f) return;
    if (_isShow)
        EndShow();
    else
        EndHide();
}

void BaseMenu::EndShow() {
    engine::Log::Info("BaseMenu: end show " + GetGameObject()->GetName());
    _animator->SetEnabled(false);
    // Removal comes before the hook, because ShowComplete may call Hide, which registers the menu
    // again; removing it afterwards would cancel that registration.
    if (Updater* u = Updater::Instance()) u->Remove(this);
    ShowComplete();
}

void BaseMenu::EndHide() {
    engine::Log::Info("BaseMenu: end hide " + GetGameObject()->GetName());
    // The object is inactive before HideComplete runs, as in the immediate path of Hide, so a hook
    // that shows the menu again is not undone.
    GetGameObject()->SetActive(false);
    if (Updater* u = Updater::Instance()) u->Remove(this);
    HideComplete();
}

}  // namespace tavik::menus
