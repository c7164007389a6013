#include "engine/sdl/InputRouter.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"

namespace engine::sdl {

namespace {

// Visits the shown objects (or, with `hidden`, all of them) in drawing order, leaving out the
// content of a viewport where the point lies outside it, and what takes no taps (as taps do).
template <class Visit>
void ForShown(const App& app, const Vector2* point, Visit&& visit, bool hidden = false) {
    auto walk = [&](auto&& self, Object& o) -> void {
        if ((!hidden && !o.activeInHierarchy()) || o.Destroyed()) {
            return;
        }
        if (!hidden) {
            for (const auto& c : o.Components()) {
                if (!c->TakesTaps()) {
                    return;
                }
            }
        }
        bool clips = false;
        for (const auto& c : o.Components()) {
            visit(o, *c);
            clips = clips || c->ClipsChildren();
        }
        if (clips && point != nullptr && !o.transform().Contains(*point)) {
            return;
        }
        for (std::size_t i = 0; i < o.ChildCount(); ++i) {
            self(self, o.Child(i));
        }
    };
    for (const auto& scene : app.Scenes()) {
        walk(walk, scene->root());
    }
}

}  // namespace

ui::ScrollView* InputRouter::ScrollViewAt(Vector2 at) const {
    ui::ScrollView* found = nullptr;
    ForShown(app_, &at, [&](Object& o, Component& c) {
        if (auto* view = dynamic_cast<ui::ScrollView*>(&c); view != nullptr && o.transform().Contains(at)) {
            found = view;  // later in drawing order is higher up
        }
    });
    return found;
}

ui::InputField* InputRouter::FocusedField() const {
    ui::InputField* found = nullptr;
    ForShown(app_, nullptr, [&](Object&, Component& c) {
        if (auto* field = dynamic_cast<ui::InputField*>(&c); field != nullptr && field->focused) {
            found = field;
        }
    });
    return found;
}

void InputRouter::Press(std::int64_t pointer, Vector2 at) {
    if (press_) {
        return;  // a second finger while the first is down is ignored
    }
    press_ = Held{pointer, at, at, false};
}

void InputRouter::Move(std::int64_t pointer, Vector2 at) {
    if (!press_ || press_->pointer != pointer) {
        return;
    }
    if (!press_->dragging && std::fabs(at.y - press_->start.y) <= kDragDistance) {
        return;
    }
    ui::ScrollView* view = ScrollViewAt(press_->start);
    if (!press_->dragging) {
        if (view == nullptr) {
            return;  // nothing to scroll here: the press stays a tap
        }
        press_->dragging = true;
    }
    // The content follows the finger: dragging upwards shows what lies further down.
    if (view != nullptr) {
        view->ScrollBy(press_->last.y - at.y);
    }
    press_->last = at;
}

void InputRouter::Release(std::int64_t pointer, Vector2 at) {
    if (!press_ || press_->pointer != pointer) {
        return;
    }
    Move(pointer, at);
    const Held done = *press_;
    press_.reset();
    if (!done.dragging) {
        Tap(done.start);
    }
}

void InputRouter::Wheel(Vector2 at, float notches) {
    if (ui::ScrollView* view = ScrollViewAt(at)) {
        view->ScrollBy(-notches * kWheelStep);  // turning the wheel away from you scrolls up
    }
}

void InputRouter::Tap(Vector2 at) {
    Blur();
    app_.Tap(at);
}

void InputRouter::Blur() {
    ForShown(
        app_, nullptr,
        [](Object&, Component& c) {
            if (auto* field = dynamic_cast<ui::InputField*>(&c)) {
                field->Blur();
            }
        },
        true);
}

void InputRouter::TypeText(std::string_view text) {
    if (ui::InputField* field = FocusedField()) {
        field->Insert(text);
    }
}

void InputRouter::Backspace() {
    if (ui::InputField* field = FocusedField()) {
        field->Backspace();
    }
}

void InputRouter::Submit() {
    if (ui::InputField* field = FocusedField()) {
        field->Submit();
    }
}

}  // namespace engine::sdl
