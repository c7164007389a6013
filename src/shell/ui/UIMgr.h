#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "shell/ui/UIBase.h"
#include "shell/ui/UILayer.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace shell {

// The shell's screens: made on first request, each parented to one of six layers, and drawn
// over whatever scene runs. Lives in the shell's own scene, which outlives scene changes.
class UIMgr : public engine::Behaviour {
  public:
    // The one instance, made on first use.
    static UIMgr& instance();
    static bool Exists() { return instance_ != nullptr; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    template <class T>
    T& GetUI() {
        const std::string name = typeid(T).name();
        auto it = m_AllUIDict.find(name);
        if (it == m_AllUIDict.end()) {
            it = m_AllUIDict.emplace(name, std::make_unique<T>()).first;
        }
        return static_cast<T&>(*it->second);
    }
    // Closes the screen of type T: it is hidden and kept, to be opened again as it was. Nothing
    // when that screen was never made or is not open.
    template <class T>
    void CloseUI() {
        if (UIBase* ui = Made<T>()) {
            CloseUI(*ui);
        }
    }
    void CloseUI(IUI& iui) { iui.Close(); }
    // Destroys the screen of type T and forgets it: its view is taken down, and the next
    // GetUI makes a new one. Safe from inside the screen's own handlers and routines: the
    // screen object itself lives on until the next frame's update. Nothing when never made.
    template <class T>
    void DestroyUI() {
        if (UIBase* ui = Made<T>()) {
            DestroyUI(*ui);
        }
    }
    void DestroyUI(IUI& iui);
    template <class T>
    bool IsOpen() const {
        const UIBase* ui = Made<T>();
        return ui != nullptr && ui->IsShow();
    }
    // The screen of type T if it has been made (and not destroyed since).
    template <class T>
    T* Made() const {
        const auto it = m_AllUIDict.find(typeid(T).name());
        return it != m_AllUIDict.end() ? static_cast<T*>(it->second.get()) : nullptr;
    }

    engine::Object& LoadView(UIBase& ui);
    engine::Object& GetLayer(shell::UILayer layer) const { return *layers[static_cast<std::size_t>(layer)]; }
    bool HasOpenUI() const;
    void DestroyAll();
    // Draws the shell's scene over the others (after a scene change put another on top).
    void BringToFront();

    engine::RoutineHandle StartCor(engine::Routine routine) { return StartRoutine(std::move(routine)); }
    void StopCor(engine::RoutineHandle& handle) { StopRoutine(handle); }

    std::array<engine::Object*, kLayerCount> layers{};
    std::map<std::string, std::unique_ptr<UIBase>> m_AllUIDict;

  private:
    static inline UIMgr* instance_ = nullptr;
    // Destroyed screens, kept until no handler of theirs can still be running.
    std::vector<std::unique_ptr<UIBase>> destroyed_;
};

}  // namespace shell
