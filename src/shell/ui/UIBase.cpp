#include "shell/ui/UIBase.h"

#include "engine/core/Object.h"
#include "shell/ui/UIMgr.h"

namespace shell {

void UIBase::Open() {
    if (!isInit) {
        view_ = &UIMgr::instance().LoadView(*this);
        OnInit();
        isInit = true;
    }
    Show();
}

void UIBase::Show() {
    if (view_ != nullptr) {
        view_->SetActive(true);
        UIMgr::instance().BringToFront();
    }
    isShow = true;
    OnShow();
}

void UIBase::Close() {
    if (!isShow) {
        return;  // closed already, or never opened: nothing to hide, OnClose ran (or need not)
    }
    HideView();
    isShow = false;
    OnClose();
}

void UIBase::HideView() {
    if (view_ != nullptr) {
        view_->SetActive(false);
    }
}

void UIBase::Destroy() {
    if (!isInit && view_ == nullptr) {
        StopAllCor();  // never opened: there is no view to take down
        isShow = false;
        return;
    }
    OnDestroy();
    StopAllCor();
    if (view_ != nullptr) {
        engine::Destroy(*view_);
        view_ = nullptr;
    }
    isInit = false;
    isShow = false;
}

engine::Object* UIBase::Find(std::string_view url) const {
    return view_ != nullptr ? view_->Find(url) : nullptr;
}

engine::Routine WaitThen(double duration, std::function<void()> action) {
    co_await engine::Wait{duration};
    action();
}

void UIBase::Wait(double duration, std::function<void()> action) {
    routines_.push_back(UIMgr::instance().StartCor(WaitThen(duration, std::move(action))));
}

void UIBase::StopAllCor() {
    if (!UIMgr::Exists()) {
        routines_.clear();  // the manager is gone, and its routines with it
        return;
    }
    for (engine::RoutineHandle& handle : routines_) {
        UIMgr::instance().StopCor(handle);
    }
    routines_.clear();
}

}  // namespace shell
