#include "game/data/DatabaseJson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/core/BitCast.h"
#include "engine/platform/JsonWriter.h"
#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"
#include "game/data/JsonFields.h"
#include "game/data/RecordReader.h"
#include "game/data/SaveRepair.h"

namespace game {

namespace {

using OJson = nlohmann::ordered_json;
using Json = nlohmann::json;

template <class E>
std::int32_t Int(E e) {
    return static_cast<std::int32_t>(e);
}

// JSON has no infinity or NaN (the serialiser would write null, which no reader takes back):
// an amount that ran past the largest number is written as the largest number, and one that
// is not a number at all as zero.
double Finite(double v) {
    if (std::isnan(v)) {
        return 0.0;
    }
    return std::clamp(v, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
}

// Writes the value of the field that changes most in a kept record, and tells where it lies in
// the text when given places to put it (see Kept).
template <class T>
void Changing(engine::JsonWriter& w, const T& value, std::size_t* from, std::size_t* to) {
    if (from != nullptr) {
        *from = w.size();
    }
    w.Value(value);
    if (to != nullptr) {
        *to = w.size();
    }
}

// The writers of the kept records.
void Write(engine::JsonWriter& w, const KitchenData& k, std::size_t* from = nullptr,
           std::size_t* to = nullptr) {
    w.BeginObject().Field("level", k.level).Field("floor", k.floor).FieldName("cash");
    Changing(w, Finite(k.cash), from, to);
    w.EndObject();
}

void Write(engine::JsonWriter& w, const ManagerProfile& p, std::size_t* from = nullptr,
           std::size_t* to = nullptr) {
    w.BeginObject()
        .Field("assign", p.assign)
        .Field("price", Finite(p.price))
        .Field("kitchenFloor", p.kitchenFloor)
        .FieldName("remainingTime");
    Changing(w, p.remainingTime, from, to);
    w.Field("lastActive", p.lastActive)
        .Field("location", Int(p.location))
        .Field("skill", Int(p.skill))
        .Field("state", Int(p.state))
        .Field("experience", Int(p.experience))
        .EndObject();
}

void Write(engine::JsonWriter& w, const Boost& b) {
    w.BeginObject()
        .Field("duration", b.duration)
        .Field("effective", b.effective)
        .Field("remaining", b.remaining)
        .EndObject();
}

void Write(engine::JsonWriter& w, const Item& i) {
    w.BeginObject()
        .Field("duration", i.duration)
        .Field("effective", i.effective)
        .Field("itemCount", i.itemCount)
        .EndObject();
}

void Write(engine::JsonWriter& w, std::int32_t n) {
    w.Value(n);
}

void Write(engine::JsonWriter& w, const std::string& text) {
    w.Value(text);
}

template <class List>
void Array(engine::JsonWriter& w, const engine::JsonWriter::Name& name, const List& list) {
    w.FieldName(name).BeginArray();
    for (const auto& element : list) {
        Write(w, element);
    }
    w.EndArray();
}

// Whether `p` writes the text `kept` was written from but for its time left: every other field
// compared as it is written, the price by its bits (0.0 and -0.0 are equal but written
// differently).
bool SameButChanging(const ManagerProfile& p, const ManagerProfile& kept) {
    return p.assign == kept.assign &&
           engine::BitCast<std::uint64_t>(p.price) == engine::BitCast<std::uint64_t>(kept.price) &&
           p.kitchenFloor == kept.kitchenFloor && p.lastActive == kept.lastActive &&
           p.location == kept.location && p.skill == kept.skill && p.state == kept.state &&
           p.experience == kept.experience;
}

bool SameButChanging(const KitchenData& k, const KitchenData& kept) {
    return k.level == kept.level && k.floor == kept.floor;
}

// The field that changes most: whether two records write it alike (an amount by its bits), its
// text, and a copy of it.
bool SameChanging(const ManagerProfile& p, const ManagerProfile& kept) {
    return p.remainingTime == kept.remainingTime;
}

bool SameChanging(const KitchenData& k, const KitchenData& kept) {
    return engine::BitCast<std::uint64_t>(k.cash) == engine::BitCast<std::uint64_t>(kept.cash);
}

char* WriteChanging(char* at, const ManagerProfile& p) {
    return engine::JsonWriter::Number(at, std::int64_t{p.remainingTime});
}

char* WriteChanging(char* at, const KitchenData& k) {
    return engine::JsonWriter::Number(at, Finite(k.cash));
}

void CopyChanging(const ManagerProfile& p, ManagerProfile& kept) {
    kept.remainingTime = p.remainingTime;
}

void CopyChanging(const KitchenData& k, KitchenData& kept) {
    kept.cash = k.cash;
}

// `text` escaped as inside a JSON string into `quoted`, and where its `from`-th byte lies there.
std::size_t Escape(std::string_view text, std::size_t from, std::string& quoted) {
    quoted.clear();
    engine::JsonWriter w(quoted);
    w.Escaped(text.substr(0, from));
    const std::size_t at = w.size();
    w.Escaped(text.substr(from));
    return at;
}

// A list whose elements' texts are kept: an element whose fields are those its kept text was
// written from is copied; one that differs only in the field that changes most has that value
// written again inside its kept text; any other is written again whole.
template <class T>
void KeptArray(engine::JsonWriter& w, const engine::JsonWriter::Name& name, const RecordList<T>& list,
               std::vector<DatabaseJson::Kept::Text<T>>* kept,
               std::vector<DatabaseJson::Kept::Place>* places) {
    if (kept == nullptr) {
        Array(w, name, list);
        return;
    }
    w.FieldName(name).BeginArray();
    kept->resize(list.size());
    std::size_t i = 0;
    for (const T& element : list) {
        DatabaseJson::Kept::Text<T>& k = (*kept)[i++];
        if (k.text.empty() || !SameButChanging(element, k.fields)) {
            k.fields = element;
            k.text.clear();
            engine::JsonWriter one(k.text);
            Write(one, element, &k.from, &k.to);
            one.Finish();
            k.quotedFrom = Escape(k.text, k.from, k.quoted);
        } else if (!SameChanging(element, k.fields)) {
            char number[engine::JsonWriter::kNumberRoom];
            const auto length = static_cast<std::size_t>(WriteChanging(number, element) - number);
            if (length == k.to - k.from) {
                // Mostly the new value is as long as the old: it is written over it.
                std::copy_n(number, length, k.text.begin() + static_cast<std::ptrdiff_t>(k.from));
                std::copy_n(number, length, k.quoted.begin() + static_cast<std::ptrdiff_t>(k.quotedFrom));
            } else {
                k.text.replace(k.from, k.to - k.from, number, length);
                k.quoted.replace(k.quotedFrom, k.to - k.from, number, length);
                k.to = k.from + length;
            }
            CopyChanging(element, k.fields);
        }
        w.Raw(k.text);
        places->push_back({w.size() - k.text.size(), k.text.size(), &k.quoted});
    }
    w.EndArray();
}

void WriteRestaurant(engine::JsonWriter& w, const Restaurant& r,
                     std::vector<DatabaseJson::Kept::Profile>* profiles,
                     std::vector<DatabaseJson::Kept::Kitchen>* kitchens,
                     std::vector<DatabaseJson::Kept::Place>* places) {
    w.BeginObject().Field("idleCash", Finite(r.idleCash)).Field("dateTime", r.dateTime);
    w.FieldName("boost").BeginObject().Field("boostRemaining", r.boost.boostRemaining);
    Array(w, "boosts", r.boost.boosts);
    w.EndObject();
    w.FieldName("barrier")
        .BeginObject()
        .Field("state", Int(r.barrier.state))
        .Field("unlockRemaining", r.barrier.unlockRemaining)
        .Field("nextBarrierFloor", r.barrier.nextBarrierFloor)
        .EndObject();
    w.FieldName("elevator")
        .BeginObject()
        .Field("level", r.elevator.level)
        .Field("cash", Finite(r.elevator.cash))
        .EndObject();
    w.FieldName("restaurant").BeginObject().Field("level", r.restaurant.level).EndObject();
    KeptArray(w, "kitchen", r.kitchen, kitchens, places);
    KeptArray(w, "profile", r.profile, profiles, places);
    w.Field("kitchenRecruitment", r.kitchenRecruitment)
        .Field("elevatorRecruitment", r.elevatorRecruitment)
        .Field("restaurantRecruitment", r.restaurantRecruitment)
        .EndObject();
}

// Reading: each function reads onto a record that already holds the fresh values. A function
// returns false when its record is to be dropped from its list.
using Reader = RecordReader;

bool ReadInto(Reader& in, KitchenData& k) {
    const std::int32_t place = k.floor;
    in.Field("level", k.level).Field("floor", k.floor).Field("cash", k.cash);
    // A floor is found by its place everywhere; a number that is not its place would drive it
    // as another floor. The place is what the game wrote, so the number follows it.
    if (k.floor != place) {
        in.Note(in.Path("floor") + ": " + std::to_string(k.floor) + " is not its place in the list; set to " +
                std::to_string(place));
        k.floor = place;
    }
    return true;
}

bool ReadInto(Reader& in, ManagerProfile& p) {
    bool ok = true;
    in.Field("assign", p.assign)
        .Field("price", p.price)
        .Field("kitchenFloor", p.kitchenFloor)
        .Field("remainingTime", p.remainingTime)
        .Field("lastActive", p.lastActive)
        .Enum("location", p.location, kLocationCount, ok)
        .Enum("skill", p.skill, kManagerSkillCount, ok)
        .Enum("state", p.state, kManagerStateCount, ok)
        .Enum("experience", p.experience, kExperienceCount, ok);
    if (!ok) {
        // Which station, skill or grade the manager has cannot be told: it is not made up.
        in.Note(in.path() + ": a manager that names no station, skill, state or grade; dropped");
    }
    return ok;
}

bool ReadInto(Reader& in, Boost& b) {
    in.Field("duration", b.duration).Field("effective", b.effective).Field("remaining", b.remaining);
    return true;
}

bool ReadInto(Reader& in, Item& i) {
    in.Field("duration", i.duration).Field("effective", i.effective).Field("itemCount", i.itemCount);
    return true;
}

void ReadInto(Reader& in, BoostData& b) {
    in.Field("boostRemaining", b.boostRemaining)
        .List(
            "boosts", b.boosts, [](std::size_t) { return Boost{}; },
            [](Reader& r, Boost& x) { return ReadInto(r, x); });
}

void ReadInto(Reader& in, BarrierData& b) {
    bool ok = true;
    in.Enum("state", b.state, kBarrierStateCount, ok)
        .Field("unlockRemaining", b.unlockRemaining)
        .Field("nextBarrierFloor", b.nextBarrierFloor);
    if (!ok) {
        in.Note(in.Path("state") + ": kept " + std::to_string(static_cast<std::int32_t>(b.state)));
    }
}

void ReadInto(Reader& in, ElevatorData& e) {
    in.Field("level", e.level).Field("cash", e.cash);
}

void ReadInto(Reader& in, RestaurantData& r) {
    in.Field("level", r.level);
}

void ReadInto(Reader& in, FreeCoinData& f) {
    in.Field("free", f.free)
        .Field("watchAds", f.watchAds)
        .Field("lastTimeWatchAd", f.lastTimeWatchAd)
        .Field("lastTimeGetFree", f.lastTimeGetFree);
}

void ReadInto(Reader& in, SoundSetting& s) {
    in.Field("sound", s.sound).Field("music", s.music);
}

void ReadInto(Reader& in, GameSetting& s) {
    bool ok = true;
    in.Enum("notation", s.notation, kNotationCount, ok)
        .Field("confirmDiamonds", s.confirmDiamonds)
        .Field("reducedMotion", s.reducedMotion);
}

// Any of the readers of a nested record above, as a value to hand to the reader.
auto ReadAny = [](Reader& in, auto& record) { ReadInto(in, record); };

bool ReadInto(Reader& in, Restaurant& r) {
    in.Field("idleCash", r.idleCash)
        .Field("dateTime", r.dateTime)
        .Object("boost", r.boost, ReadAny)
        .Object("barrier", r.barrier, ReadAny)
        .Object("elevator", r.elevator, ReadAny)
        .Object("restaurant", r.restaurant, ReadAny)
        .List(
            "kitchen", r.kitchen,
            [](std::size_t i) {
                return KitchenData{kKitchenStartLevel, static_cast<std::int32_t>(i), 0.0};
            },
            [](Reader& e, KitchenData& k) { return ReadInto(e, k); })
        .List(
            "profile", r.profile, [](std::size_t) { return ManagerProfile{}; },
            [](Reader& e, ManagerProfile& p) { return ReadInto(e, p); })
        .Field("kitchenRecruitment", r.kitchenRecruitment)
        .Field("elevatorRecruitment", r.elevatorRecruitment)
        .Field("restaurantRecruitment", r.restaurantRecruitment);
    return true;
}

// The parts of a saved game without which it is not the player's game: its cash and its
// floors. When one of them cannot be read, the reason; otherwise empty.
std::string CoreError(const Json& j) {
    if (!j.is_object()) {
        return "(top): expected an object";
    }
    std::string error;
    if (const auto cash = j.find("cash"); cash != j.end()) {
        double v = 0;
        if (!JsonFields::Value(*cash, "cash", v, error)) {
            return error;
        }
    }
    const auto list = j.find("restaurant");
    if (list == j.end()) {
        return {};
    }
    if (!list->is_array()) {
        return "restaurant: expected an array";
    }
    if (list->empty()) {
        return "restaurant: the list is empty; a game has one restaurant";
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& r = (*list)[i];
        const std::string path = JsonFields::Index("restaurant", i);
        if (!r.is_object()) {
            return path + ": expected an object";
        }
        if (const auto kitchen = r.find("kitchen"); kitchen != r.end() && !kitchen->is_array()) {
            return path + ".kitchen: expected an array";
        }
    }
    return {};
}

}  // namespace

nlohmann::ordered_json DatabaseJson::ToJson(const Database& database) {
    return OJson::parse(Write(database));
}

std::string DatabaseJson::Write(const Database& database) {
    std::string text;
    Write(database, text);
    return text;
}

void DatabaseJson::Write(const Database& d, std::string& text) {
    Write(d, text, nullptr);
}

void DatabaseJson::Write(const Database& d, std::string& text, std::string& quoted, Kept& kept) {
    Write(d, text, &kept);
    quoted.clear();
    quoted.reserve(kept.quotedSize + kept.quotedSize / 4);
    engine::JsonWriter w(quoted);
    w.Verbatim("\"");
    const std::string_view whole = text;
    std::size_t done = 0;
    for (const Kept::Place& place : kept.places) {
        // Most kept texts follow another, after a comma, which needs no escape.
        const std::string_view between = whole.substr(done, place.at - done);
        if (between == ",") {
            w.Verbatim(between);
        } else {
            w.Escaped(between);
        }
        w.Verbatim(*place.quoted);
        done = place.at + place.size;
    }
    w.Escaped(whole.substr(done)).Verbatim("\"");
    w.Finish();
    kept.quotedSize = quoted.size();
}

void DatabaseJson::Write(const Database& d, std::string& text, Kept* kept) {
    text.clear();
    if (kept != nullptr) {
        text.reserve(kept->size + kept->size / 4);
    }
    engine::JsonWriter w(text);
    w.BeginObject().Field("cash", Finite(d.cash)).Field("diamond", d.diamond);
    w.Field("targetRestaurant", d.targetRestaurant);
    Array(w, "item", d.item);
    Array(w, "nonConsume", d.nonConsume);
    w.FieldName("freeCashData")
        .BeginObject()
        .Field("free", d.freeCashData.free)
        .Field("watchAds", d.freeCashData.watchAds)
        .Field("lastTimeWatchAd", d.freeCashData.lastTimeWatchAd)
        .Field("lastTimeGetFree", d.freeCashData.lastTimeGetFree)
        .EndObject();
    w.FieldName("soundSetting")
        .BeginObject()
        .Field("sound", d.soundSetting.sound)
        .Field("music", d.soundSetting.music)
        .EndObject();
    w.FieldName("gameSetting")
        .BeginObject()
        .Field("notation", Int(d.gameSetting.notation))
        .Field("confirmDiamonds", d.gameSetting.confirmDiamonds)
        .Field("reducedMotion", d.gameSetting.reducedMotion)
        .EndObject();
    w.FieldName("restaurant").BeginArray();
    if (kept != nullptr) {
        kept->profiles.resize(d.restaurant.size());
        kept->kitchens.resize(d.restaurant.size());
        kept->places.clear();
    }
    for (std::size_t i = 0; i < d.restaurant.size(); ++i) {
        WriteRestaurant(w, d.restaurant[i], kept != nullptr ? &kept->profiles[i] : nullptr,
                        kept != nullptr ? &kept->kitchens[i] : nullptr,
                        kept != nullptr ? &kept->places : nullptr);
    }
    w.EndArray();
    Array(w, "tutorialCompleted", d.tutorialCompleted);
    w.EndObject();
    w.Finish();
    if (kept != nullptr) {
        kept->size = text.size();
    }
}

DatabaseJson::ReadResult DatabaseJson::Read(std::string_view text, const Configuration& config,
                                            const std::string& now) {
    ReadResult result;
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {  // a syntax error or a number too large for a double
        // "[json.exception.parse_error.101] parse error at line 1, column 9: ..." without its tag.
        const std::string what = e.what();
        const std::size_t tag = what.find("] ");
        result.error = "the text is not JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2));
        return result;
    }
    result.error = CoreError(j);
    if (!result.error.empty()) {
        return result;
    }
    Database d(config, now);
    const Restaurant freshRestaurant = d.restaurant[0];
    Reader in(j, "", result.repairs);
    in.Field("cash", d.cash)
        .Field("diamond", d.diamond)
        .Field("targetRestaurant", d.targetRestaurant)
        .List(
            "item", d.item, [](std::size_t) { return Item{}; },
            [](Reader& e, Item& i) { return ReadInto(e, i); })
        .Field("nonConsume", d.nonConsume)
        .Object("freeCashData", d.freeCashData, ReadAny)
        .Object("soundSetting", d.soundSetting, ReadAny)
        .Object("gameSetting", d.gameSetting, ReadAny)
        .List(
            "restaurant", d.restaurant, [&](std::size_t) { return freshRestaurant; },
            [](Reader& e, Restaurant& r) { return ReadInto(e, r); })
        .Field("tutorialCompleted", d.tutorialCompleted);
    SaveRepair::Apply(d, config, result.repairs);
    result.database = std::move(d);
    return result;
}

}  // namespace game
