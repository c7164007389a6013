/*
 * Guards each forwarded call with one null test on the pointer that Bound returns, whose argument
 * says whether the call would change the store. The pointer is static and so shared by the whole
 * program, which means InitMgr has to run before the first write. Converting values and tracking
 * changes is left to the bound model.
 */
#include "store/PlayerPrefsHelper.h"

#include "engine/platform/Log.h"
#include "store/IData.h"

namespace shell {

// Keeps the raw pointer without owning it, so the model must outlive its use here. Passing null
// unbinds the store, and binding another model redirects later calls without moving entries over.
void PlayerPrefsHelper::InitMgr(IData* data) {
    data_ = data;
}

// Returns the pointer even when it is null, so callers still have to test it. Only writes log,
// because a dropped write loses data while a read has a default to give.
IData* PlayerPrefsHelper::Bound(bool writing) {
    if (data_ == nullptr && writing) {
        engine::Log::Instance().Warning("store: a write came before the store was bound; it is lost");
    }
    return data_;
}

void PlayerPrefsHelper::SetObject(const std::string& key, std::string value) {
    if (IData* d = Bound(true)) {
        d->SetObject(key, std::move(value));
    }
}

std::optional<std::string> PlayerPrefsHelper::GetObject(const std::string& key) {
    IData* d = Bound(false);
    // With PlayerPrefsMgr bound, a missing key gives nullopt too, so a caller cannot tell it from
    // an unbound store.
    return d != nullptr ? d->GetObject(key) : std::nullopt;
}

void PlayerPrefsHelper::SetInt(const std::string& name, std::int32_t value) {
    if (IData* d = Bound(true)) {
        d->SetInt(name, value);
    }
}

std::int32_t PlayerPrefsHelper::GetInt(const std::string& name, std::int32_t defaultValue) {
    IData* d = Bound(false);
    return d != nullptr ? d->GetInt(name, defaultValue) : defaultValue;
}

void PlayerPrefsHelper::SetFloat(const std::string& key, float value) {
    if (IData* d = Bound(true)) {
        d->SetFloat(key, value);
    }
}

float PlayerPrefsHelper::GetFloat(const std::string& key, float defaultValue) {
    IData* d = Bound(false);
    return d != nullptr ? d->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefsHelper::SetString(const std::string& key, std::string value) {
    if (IData* d = Bound(true)) {
        d->SetString(key, std::move(value));
    }
}

// The quoted text travels beside the value unchecked; the two have to match before they get here.
void PlayerPrefsHelper::SetString(const std::string& key, std::string value, std::string quoted) {
    if (IData* d = Bound(true)) {
        d->SetString(key, std::move(value), std::move(quoted));
    }
}

std::string PlayerPrefsHelper::GetString(const std::string& key, const std::string& defaultValue) {
    IData* d = Bound(false);
    return d != nullptr ? d->GetString(key, defaultValue) : defaultValue;
}

void PlayerPrefsHelper::DeleteKey(const std::string& key) {
    if (IData* d = Bound(true)) {
        d->DeleteKey(key);
    }
}

void PlayerPrefsHelper::DeleteAll() {
    if (IData* d = Bound(true)) {
        d->DeleteAll();
    }
}

bool PlayerPrefsHelper::HasKey(const std::string& key) {
    IData* d = Bound(false);
    return d != nullptr && d->HasKey(key);
}

std::vector<std::string> PlayerPrefsHelper::KeysStartingWith(const std::string& prefix) {
    IData* d = Bound(false);
    return d != nullptr ? d->KeysStartingWith(prefix) : std::vector<std::string>{};
}

void PlayerPrefsHelper::AddIntToList(const std::string& key, std::int32_t value) {
    if (IData* d = Bound(true)) {
        d->AddIntToList(key, value);
    }
}

std::vector<std::int32_t> PlayerPrefsHelper::GetIntList(const std::string& key) {
    IData* d = Bound(false);
    return d != nullptr ? d->GetIntList(key) : std::vector<std::int32_t>{};
}

void PlayerPrefsHelper::RemoveIntFromList(const std::string& key, std::int32_t value) {
    if (IData* d = Bound(true)) {
        d->RemoveIntFromList(key, value);
    }
}

}  // namespace shell
