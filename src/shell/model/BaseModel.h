/*
 * Gives each model type one shared instance and a list of views. DataUpdate passes a code, with or
 * without values, to the views in the order they registered.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "shell/model/BaseModelEvent.h"

namespace shell {

// A process-wide model of type T with the views that want to hear of its changes.
template <class T>
class BaseModel {
  public:
    static T& Instance() {
        static T model;
        return model;
    }

    // Null and a view already listed are ignored, so registering twice still brings one call per
    // update.
    void RegisterDataUpdate(BaseModelEvent* view) {
        if (view != nullptr &&
            std::find(m_DataUpdateViews.begin(), m_DataUpdateViews.end(), view) == m_DataUpdateViews.end()) {
            m_DataUpdateViews.push_back(view);
        }
    }
    // The list does not own its views, so a view has to unregister before it is destroyed.
    void UnRegisterDataUpdate(BaseModelEvent* view) { std::erase(m_DataUpdateViews, view); }

    void DataUpdate(int code) {
        const std::vector<BaseModelEvent*> views = m_DataUpdateViews;  // a view may unregister
        for (BaseModelEvent* view : views) {
            view->UpdateData(code);
        }
    }
    void DataUpdate(int code, const std::vector<std::string>& values) {
        const std::vector<BaseModelEvent*> views = m_DataUpdateViews;
        for (BaseModelEvent* view : views) {
            view->UpdateData(code, values);
        }
    }

  protected:
    BaseModel() = default;
    std::vector<BaseModelEvent*> m_DataUpdateViews;
};

}  // namespace shell
