/*
 * Answers the server's HTTP requests. Handle finds the path in the table of Routes, checks the
 * method and, for a posted form, the content type, then calls the route's handler; a path outside
 * the table goes to the static site if there is one. Handlers that act on an existing account
 * check their fields first, then the token through Authorise or the password through
 * CheckPassword, and touch the account's data after that. Standard exceptions thrown on the way
 * end in Handle as a server error.
 */
#include "api/Api.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <span>

#include "accounts/EmailAddress.h"
#include "accounts/Tokens.h"
#include "pay/PayPage.h"
#include "text/Base64.h"
#include "text/SaveCheck.h"
#include "web/StaticSite.h"
#include "wire/Records.h"

namespace server {

namespace {

constexpr std::string_view kHtmlContentType = "text/html; charset=utf-8";
constexpr std::string_view kFieldOrder = "order";
// The sandbox pay page's form posts here; it is the server's own, not the client's.
constexpr wire::Exchange kPayComplete{
    wire::kPost, "/pay/complete", {wire::kFieldUserId, wire::kFieldGoodsId, wire::kFieldPayment}};
constexpr std::size_t kMaxDeviceBytes = 64;
// The longest Base64 text of saved data within the size limit.
constexpr std::size_t kMaxSaveBase64Bytes = (wire::kMaxSaveBytes + 2) / 3 * 4;
// The most top-ups handed out by one answer; the rest come with the next query.
constexpr std::size_t kMaxGrantsPerAnswer = 1000;

// The HTTP status follows from the record's code, so the two agree unless a caller overwrites the
// status afterwards.
ApiResponse JsonAnswer(int code, std::string body) {
    return ApiResponse{wire::HttpStatusFor(code), std::string(wire::kJsonContentType), std::move(body), {}};
}

// A record of `code` and `msg` alone.
ApiResponse CodeMsg(int code, std::string_view msg) {
    return JsonAnswer(code, wire::Records::WriteCodeMsg(code, msg));
}

template <class Record>
ApiResponse Answer(const Record& record) {
    return JsonAnswer(record.code, wire::Records::Write(record));
}

ApiResponse Html(int status, std::string body) {
    return ApiResponse{status, std::string(kHtmlContentType), std::move(body), {}};
}

// A whole number written in at most 18 decimal digits.
std::optional<std::int64_t> ParseNumber(std::string_view text) {
    // Eighteen digits reach at most 999999999999999999, below the 64-bit maximum of about 9.22
    // times 10 to the 18th, so the loop cannot overflow. A sign is refused like any other
    // non-digit, so results are zero or more; 007 reads as 7.
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

bool ValidDevice(std::string_view device) {
    if (device.empty() || device.size() > kMaxDeviceBytes) {
        return false;
    }
    for (char c : device) {
        // Printable ASCII, space included. Bytes of 0x80 and up fail either way: as negative
        // values where char is signed, as large ones where it is not.
        if (c < 0x20 || c >= 0x7f) {
            return false;
        }
    }
    return true;
}

std::vector<wire::shopdetail> ShopEntries(const ServerData& data) {
    std::vector<wire::shopdetail> list;
    for (const ShopEntry& entry : data.Shop()) {
        list.push_back({entry.goodsid, entry.coin, entry.image, entry.price, entry.type, entry.pack});
    }
    return list;
}

ApiResponse BadForm(std::string_view msg) {
    return Api::Refusal(wire::kBadRequest, msg);
}

ApiResponse BadToken() {
    return Api::Refusal(wire::kBadToken,
                        "the token is not valid for this account or has expired; log in again");
}

// One answer for an unknown address and a wrong password, so that it does not tell which addresses
// have accounts.
ApiResponse BadCredentials() {
    return Api::Refusal(wire::kBadCredentials, "wrong e-mail address or password");
}

ApiResponse Throttled() {
    return Api::Refusal(wire::kThrottled, "too many failed log-ins; try again in a few minutes");
}

}  // namespace

// The values of an exchange's form fields, in the exchange's order, or the refusal of a field
// that is missing or repeated. The values are views into the form (a save's text is not copied).
struct Api::Fields {
    // Each value sits at its field's index in the exchange, which is what lets handlers unpack the
    // array by position. After a refusal the array may be incomplete, so refusal has to be looked
    // at first.
    std::array<std::string_view, 3> values;
    std::optional<ApiResponse> refusal;

    Fields(const Form& form, const wire::Exchange& exchange) {
        for (std::size_t i = 0; i < exchange.FieldCount(); ++i) {
            std::string_view name = exchange.fields[i];
            std::size_t count = 0;
            // The loop runs on after a match so that a repeated field is noticed; fields the
            // exchange does not name are ignored.
            for (const auto& [field, value] : form.Fields()) {
                if (field == name) {
                    values[i] = value;
                    ++count;
                }
            }
            if (count != 1) {
                refusal =
                    BadForm("the field " + std::string(name) + (count == 0 ? " is missing" : " is repeated"));
                return;
            }
        }
    }
};

// One exchange the server answers: its name for the metrics and the log, its method and path,
// whether it hashes a password, and its handler.
struct Api::Route {
    std::string_view name;
    wire::Exchange exchange;
    // Must be true for a handler that calls Hash or CheckPassword, since Describe passes it on
    // without looking at the handler.
    bool hashesPassword;
    ApiResponse (Api::*handler)(const ApiRequest&, const Form&);
};

Api::Api(Storage& storage, PasswordHasher& hasher, const ServerData& data, ApiSettings settings, Clock clock)
    : storage_(storage),
      hasher_(hasher),
      data_(data),
      settings_(settings),
      clock_(std::move(clock)),
      throttle_(storage, settings.throttle) {}

std::int64_t Api::SystemNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

ApiResponse Api::Refusal(int code, std::string_view msg) {
    return CodeMsg(code, msg);
}

ApiResponse Api::ForHttpStatus(int status) {
    ApiResponse response;
    switch (status) {
        case wire::kHttpTooLarge:
            response = Refusal(wire::kTooLarge, "the request is too large");
            break;
        case wire::kHttpNotFound:
            response = Refusal(wire::kNotFound, "no such path");
            break;
        case wire::kHttpMethodNotAllowed:
            response = Refusal(wire::kBadRequest, "method not allowed");
            break;
        default:
            if (status >= 500) {
                response = Refusal(wire::kServerError, "the server could not complete the request");
            } else {
                response = Refusal(wire::kBadRequest, "malformed request");
            }
    }
    // Put back over the status derived from the code, because several statuses share one code: 405
    // and 400 both carry kBadRequest, and 503 keeps its own number beside kServerError.
    response.status = status;
    return response;
}

// The path must match exactly and come without its query. The pointer leads into the static table,
// so it stays valid after the call.
const Api::Route* Api::FindRoute(std::string_view path) {
    const std::span<const Route> routes = Routes();
    auto found = std::find_if(routes.begin(), routes.end(),
                              [path](const Route& route) { return route.exchange.path == path; });
    return found == routes.end() ? nullptr : &*found;
}

std::vector<std::string_view> Api::Paths() {
    std::vector<std::string_view> paths;
    for (const Route& route : Routes()) {
        paths.push_back(route.exchange.path);
    }
    return paths;
}

// A new exchange needs a row here and the array's count raised; dispatch, Describe and Paths all
// read this one table.
std::span<const Api::Route> Api::Routes() {
    static constexpr std::array<Route, 11> kRoutes{{
        {"upload", wire::kUpload, false, &Api::Upload},
        {"login", wire::kLogin, true, &Api::Login},
        {"register", wire::kRegister, true, &Api::Register},
        {"topups", wire::kTopUps, false, &Api::TopUps},
        {"shop", wire::kShopList, false, &Api::ShopList},
        {"config", wire::kConfig, false, &Api::Config},
        {"delete", wire::kDeleteAccount, true, &Api::DeleteAccount},
        {"saves", wire::kSaves, false, &Api::Saves},
        {"pay", wire::kPayPage, false, &Api::PayPageFor},
        {"pay_complete", kPayComplete, true, &Api::CompletePurchase},
        {"health", wire::kHealth, false, &Api::Health},
    }};
    return kRoutes;
}

namespace {

// HEAD is answered as GET (the HTTP layer drops the body).
bool MethodFits(std::string_view method, const wire::Exchange& exchange) {
    return method == exchange.method || (exchange.method == wire::kGet && method == "HEAD");
}

}  // namespace

RouteInfo Api::Describe(std::string_view method, std::string_view target) {
    const Route* route = FindRoute(target.substr(0, target.find('?')));
    if (route == nullptr) {
        // All unknown paths share one name, so that made-up paths do not each add a name to the
        // metrics.
        return RouteInfo{"other", false};
    }
    // A request with the wrong method is refused before any hash.
    return RouteInfo{route->name, route->hashesPassword && MethodFits(method, route->exchange)};
}

ApiResponse Api::Handle(const ApiRequest& request) {
    std::string_view target = request.target;
    std::string_view path = target.substr(0, target.find('?'));
    try {
        const Route* route = FindRoute(path);
        if (route == nullptr) {
            // Reached for paths outside the table alone, so a site file cannot take the place of
            // an exchange.
            if (site_ != nullptr && (request.method == "GET" || request.method == "HEAD")) {
                if (std::optional<ApiResponse> file =
                        site_->Find(path, StaticSite::TakesGzip(request.acceptEncoding))) {
                    return std::move(*file);
                }
            }
            return Refusal(wire::kNotFound, "no such path");
        }
        if (!MethodFits(request.method, route->exchange)) {
            ApiResponse response = Refusal(wire::kBadRequest, "method not allowed");
            response.status = wire::kHttpMethodNotAllowed;
            return response;
        }
        if (route->exchange.method == wire::kGet) {
            // The handler gets an empty form; one that wants the query, like PayPageFor, parses it
            // from the target itself.
            return (this->*route->handler)(request, Form());
        }
        // A prefix test, so that a parameter after the type, such as a charset, is accepted.
        if (!std::string_view(request.contentType).starts_with(wire::kFormContentType)) {
            return BadForm("the body must be application/x-www-form-urlencoded");
        }
        std::optional<Form> form = Form::Parse(request.body);
        if (!form) {
            return BadForm("the form is malformed");
        }
        return (this->*route->handler)(request, *form);
    } catch (const StorageError& error) {
        // This clause stands before the general one so that storageFailed gets set. The error's
        // text goes to logNote, while the client sees the fixed message.
        ApiResponse response = Refusal(wire::kServerError, "the server could not complete the request");
        response.logNote = error.what();
        response.storageFailed = true;
        return response;
    } catch (const std::exception& error) {
        ApiResponse response = Refusal(wire::kServerError, "the server could not complete the request");
        response.logNote = error.what();
        return response;
    }
}

// Counts the attempt first, then looks up the account and verifies. The caller may use account on
// kRight alone: it is filled by then, but after kWrong it can hold the record of an account whose
// password did not match, and after kThrottled it is untouched.
Api::Verdict Api::CheckPassword(const std::string& email, std::string_view password, std::string_view address,
                                std::optional<AccountRecord>& account) {
    std::int64_t now = clock_();
    if (!throttle_.Admit(email, address, now)) {
        return Verdict::kThrottled;
    }
    account = storage_.FindAccount(email);
    bool right = false;
    // Refused without a hash whether or not the account exists, so the quick answer gives nothing
    // away; the attempt stays counted.
    if (password.size() > PasswordHasher::kMaxPasswordBytes) {
        right = false;
    } else if (account) {
        right = hasher_.Verify(account->passwordHash, password);
    } else {
        hasher_.VerifyDecoy(password);
    }
    if (!right) {
        return Verdict::kWrong;
    }
    throttle_.Succeeded(email, address, now);
    return Verdict::kRight;
}

// Nothing means the handler may go on. The switch has no default, so a compiler can warn when a
// new verdict lacks a case.
std::optional<ApiResponse> Api::RefusalFor(Verdict verdict) {
    switch (verdict) {
        case Verdict::kThrottled:
            return Throttled();
        case Verdict::kWrong:
            return BadCredentials();
        case Verdict::kRight:
            break;
    }
    return std::nullopt;
}

// The user id is a claim and the token the proof: the token's hash finds the record, and the
// record has to name the same account. A token whose expiry is 1000 is accepted at 999 and refused
// at 1000. The failures are not told apart, so callers that want to report a malformed id parse it
// beforehand.
std::optional<std::int64_t> Api::Authorise(std::string_view userid, std::string_view token) {
    std::optional<std::int64_t> id = ParseNumber(userid);
    std::optional<std::string> hash = Tokens::HashOf(token);
    if (!id || !hash) {
        return std::nullopt;
    }
    std::optional<TokenRecord> record = storage_.FindToken(*hash);
    if (!record || record->accountId != *id || record->expiresAt <= clock_()) {
        return std::nullopt;
    }
    return id;
}

ApiResponse Api::Upload(const ApiRequest&, const Form& form) {
    Fields fields(form, wire::kUpload);
    if (fields.refusal) {
        return *fields.refusal;
    }
    const auto& [userid, token, json] = fields.values;
    if (!ParseNumber(userid)) {
        return BadForm("the field userid is not a number");
    }
    std::optional<std::int64_t> account = Authorise(userid, token);
    if (!account) {
        return BadToken();
    }
    // Judged by length first, so that an oversized text is not decoded. This bound is rounded up
    // to whole groups: a limit of 10 bytes would allow 16 characters.
    if (json.size() > kMaxSaveBase64Bytes) {
        return Refusal(wire::kTooLarge, "the saved data is too large");
    }
    std::optional<std::string> text = Base64::Decode(json);
    if (!text) {
        return BadForm("the field json is not Base64");
    }
    // Still needed after the first bound: with that limit of 10, 16 characters can decode to 12
    // bytes.
    if (text->size() > wire::kMaxSaveBytes) {
        return Refusal(wire::kTooLarge, "the saved data is too large");
    }
    if (std::optional<std::string> problem = SaveCheck::Problem(*text)) {
        return BadForm(*problem);
    }
    storage_.AddSave(*account, *text, clock_(), settings_.savesKept);
    return CodeMsg(wire::kSuccess, "saved");
}

// The cheap form checks come before CheckPassword, so that a malformed request neither counts as
// an attempt nor costs a hash.
ApiResponse Api::Login(const ApiRequest& request, const Form& form) {
    Fields fields(form, wire::kLogin);
    if (fields.refusal) {
        return *fields.refusal;
    }
    const auto& [emailText, password, device] = fields.values;
    std::optional<std::string> email = EmailAddress::Normalise(emailText);
    if (!email) {
        return BadForm("the e-mail address is not valid");
    }
    if (!ValidDevice(device)) {
        return BadForm("the field device must be 1 to 64 printable characters");
    }
    std::optional<AccountRecord> account;
    if (std::optional<ApiResponse> refused =
            RefusalFor(CheckPassword(*email, password, request.remoteAddress, account))) {
        return *refused;
    }
    IssuedToken token = Tokens::Issue();
    // Storage gets the hash and the expiry; the token's text leaves in this answer and is not
    // stored.
    storage_.ReplaceToken(account->id, token.hash, clock_() + settings_.tokenLifetimeMs);
    std::optional<CurrentSave> save = storage_.FindCurrentSave(account->id);

    wire::login_Json record;
    record.code = wire::kSuccess;
    record.msg = "logged in";
    record.userid = account->id;
    record.token = token.text;
    // An account without a current save gets an empty config here and an uptime of 0.
    record.config = save ? Base64::Encode(save->data) : std::string();
    // Top-ups come only through the top-up query, which can be repeated safely; the client
    // credits whatever arrives here, so nothing does.
    record.coin = 0;
    record.gem = 0;
    record.uptime = save ? save->uploadedAt : 0;
    record.listcoin = ShopEntries(data_);
    return Answer(record);
}

ApiResponse Api::Register(const ApiRequest&, const Form& form) {
    Fields fields(form, wire::kRegister);
    if (fields.refusal) {
        return *fields.refusal;
    }
    const auto& [emailText, password, device] = fields.values;
    std::optional<std::string> email = EmailAddress::Normalise(emailText);
    if (!email) {
        return BadForm("the e-mail address is not valid");
    }
    if (password.size() < PasswordHasher::kMinPasswordBytes ||
        password.size() > PasswordHasher::kMaxPasswordBytes) {
        return BadForm("the password must have 8 to 256 characters");
    }
    if (!ValidDevice(device)) {
        return BadForm("the field device must be 1 to 64 printable characters");
    }
    ApiResponse taken = Refusal(wire::kEmailTaken, "an account with this e-mail address exists");
    // An early look that spares the hash for a known address. It does not settle the matter: two
    // requests for one address can both get past it while the hash is computed, and then
    // CreateAccount's empty result refuses the later one.
    if (storage_.FindAccount(*email)) {
        return taken;
    }
    std::string hash = hasher_.Hash(password);
    std::optional<std::int64_t> id =
        storage_.CreateAccount(NewAccount{*email, hash, std::string(device), clock_()});
    if (!id) {
        return taken;
    }
    IssuedToken token = Tokens::Issue();
    storage_.ReplaceToken(*id, token.hash, clock_() + settings_.tokenLifetimeMs);

    wire::register_Json record;
    record.code = wire::kSuccess;
    record.msg = "registered";
    record.userid = *id;
    record.email = *email;
    record.token = token.text;
    record.listcoin = ShopEntries(data_);
    return Answer(record);
}

ApiResponse Api::TopUps(const ApiRequest&, const Form& form) {
    Fields fields(form, wire::kTopUps);
    if (fields.refusal) {
        return *fields.refusal;
    }
    const auto& [userid, token, uptime] = fields.values;
    if (!ParseNumber(userid)) {
        return BadForm("the field userid is not a number");
    }
    std::optional<std::int64_t> after = ParseNumber(uptime);
    if (!after) {
        return BadForm("the field uptime is not a number");
    }
    std::optional<std::int64_t> account = Authorise(userid, token);
    if (!account) {
        return BadToken();
    }
    // Everything granted after the client's stamp, oldest first, as far as the sums fit the
    // record's integers; the answer's stamp is that of the last top-up included.
    constexpr std::int64_t kMaxSum = std::numeric_limits<std::int32_t>::max();
    // Kept in 64 bits so that the test below can add first and compare after.
    std::int64_t coins = 0;
    std::int64_t gems = 0;
    // With no grant to hand out the client gets its own stamp back and asks from the same point
    // next time.
    std::int64_t stamp = *after;
    std::vector<std::string> packs;
    for (const GrantRecord& grant : storage_.GrantsAfter(*account, *after, kMaxGrantsPerAnswer)) {
        // Stops rather than skips: a later grant would move the stamp past the one left out, and
        // the next query would no longer return it. With 2147483000 coins summed, a grant of 1000
        // would reach 2147484000, over 2147483647, so it waits for the next query.
        if (coins + grant.coins > kMaxSum || gems + grant.gems > kMaxSum) {
            break;
        }
        coins += grant.coins;
        gems += grant.gems;
        if (!grant.pack.empty()) {
            packs.push_back(grant.pack);
        }
        stamp = grant.stamp;
    }
    // `packs` goes out only when there are any, so the answer of a player who bought none is as
    // it always was.
    return Answer(wire::getcoin_Json{wire::kSuccess, "ok", coins, gems, stamp, std::move(packs)});
}

ApiResponse Api::ShopList(const ApiRequest&, const Form&) {
    return Answer(wire::listcoin_Json{wire::kSuccess, "ok", ShopEntries(data_)});
}

ApiResponse Api::Config(const ApiRequest&, const Form&) {
    const ShellConfig& config = data_.Config();
    return Answer(wire::getconfig_Json{wire::kSuccess, "ok", config.address, config.email, config.company,
                                       config.privacypolicy, config.termsofuse, config.refundpolicy,
                                       config.payment, config.rating});
}

ApiResponse Api::DeleteAccount(const ApiRequest& request, const Form& form) {
    Fields fields(form, wire::kDeleteAccount);
    if (fields.refusal) {
        return *fields.refusal;
    }
    const auto& [emailText, password, token] = fields.values;
    std::optional<std::string> email = EmailAddress::Normalise(emailText);
    if (!email) {
        return BadForm("the e-mail address is not valid");
    }
    // The password first, as a log-in checks it, so that the answer (and its time) is the same
    // for an unknown address and a wrong password whatever the token.
    std::optional<AccountRecord> account;
    if (std::optional<ApiResponse> refused =
            RefusalFor(CheckPassword(*email, password, request.remoteAddress, account))) {
        return *refused;
    }
    // The id comes from the account the password opened, not from the form, so a token of another
    // account is refused.
    if (!Authorise(std::to_string(account->id), token)) {
        return BadToken();
    }
    storage_.DeleteAccount(account->id);
    return CodeMsg(wire::kSuccess, "the account and its data are deleted");
}

ApiResponse Api::Saves(const ApiRequest&, const Form& form) {
    Fields fields(form, wire::kSaves);
    if (fields.refusal) {
        return *fields.refusal;
    }
    const std::string_view userid = fields.values[0];
    if (!ParseNumber(userid)) {
        return BadForm("the field userid is not a number");
    }
    // The token names the account: a player sees only their own uploads.
    std::optional<std::int64_t> account = Authorise(userid, fields.values[1]);
    if (!account) {
        return BadToken();
    }
    wire::listsave_Json record;
    record.code = wire::kSuccess;
    record.msg = "ok";
    // Newest first, each with its data while the answer has room; an older one past the room
    // is listed without it, so the answer stays bounded whatever the saves weigh.
    std::size_t room = wire::kMaxSavesAnswerBytes;
    // Room counts raw bytes, before Base64 makes them a third longer. With room for 100 and saves
    // of 60, 50 and 30 bytes, the first leaves 40, the second is listed without data, and the
    // third still fits and leaves 10.
    for (const SaveRecord& save : storage_.ListSaves(*account)) {
        wire::savedetail detail{
            save.id, save.uploadedAt, static_cast<std::int64_t>(save.bytes), save.current, {}};
        if (save.bytes <= room) {
            // A separate read, which may find nothing if the save has gone since the list was
            // made; the entry is then listed without data.
            if (std::optional<std::string> data = storage_.FindSave(*account, save.id)) {
                // The min keeps the unsigned room from wrapping round should the data be longer
                // than the size listed.
                room -= std::min(room, data->size());
                detail.config = Base64::Encode(*data);
            }
        }
        record.saves.push_back(std::move(detail));
    }
    return Answer(record);
}

// Reads its fields from the query and answers in HTML, errors included, since a browser shows the
// result.
ApiResponse Api::PayPageFor(const ApiRequest& request, const Form&) {
    std::string_view target = request.target;
    std::size_t question = target.find('?');
    std::optional<Form> query =
        Form::Parse(question == std::string_view::npos ? std::string_view() : target.substr(question + 1));
    if (!query) {
        return Html(wire::kHttpBadRequest, PayPage::Problem("The address of this page is malformed."));
    }
    std::optional<std::string> userid = query->One(wire::kFieldUserId);
    std::optional<std::string> goodsid = query->One(wire::kFieldGoodsId);
    std::optional<std::string> payment = query->One(wire::kFieldPayment);
    if (!userid || !goodsid || !payment) {
        return Html(wire::kHttpBadRequest,
                    PayPage::Problem("The page needs one userid, goodsid and payment."));
    }
    std::optional<std::int64_t> id = ParseNumber(*userid);
    std::optional<std::int64_t> goods = ParseNumber(*goodsid);
    const ShopEntry* entry = goods ? data_.FindEntry(*goods) : nullptr;
    auto option = data_.Config().payment.find(*payment);
    if (!id || !entry || option == data_.Config().payment.end()) {
        return Html(wire::kHttpBadRequest,
                    PayPage::Problem("There is no such shop entry or payment option: goods " + *goodsid +
                                     ", payment " + *payment + "."));
    }
    // The same page for every well-formed user id: whether it has an account shows only to
    // someone who can log in to it, when the purchase is completed.
    PayChoice choice{*id, entry, option->first, option->second};
    // Each showing of the page gets a fresh reference of 32 digits. The form sends it back as its
    // order, and CompletePurchase passes it to AddGrant, so two posts of one page carry the same
    // reference.
    return Html(wire::kHttpOk, PayPage::Choice(choice, settings_.sandboxPayments, Tokens::RandomReference()));
}

// Completes a sandbox purchase by queueing a grant, which the client later collects through
// TopUps. The player is identified by e-mail address and password, as no token is asked for; the
// userid in the form just says which account is meant.
ApiResponse Api::CompletePurchase(const ApiRequest& request, const Form& form) {
    if (!settings_.sandboxPayments) {
        return Html(wire::kHttpNotFound, PayPage::Problem("Payments are not configured on this server."));
    }
    std::optional<std::string> userid = form.One(wire::kFieldUserId);
    std::optional<std::string> goodsid = form.One(wire::kFieldGoodsId);
    std::optional<std::string> payment = form.One(wire::kFieldPayment);
    std::optional<std::string> order = form.One(kFieldOrder);
    std::optional<std::string> emailText = form.One(wire::kFieldEmail);
    std::optional<std::string> password = form.One(wire::kFieldPassword);
    // A missing and a malformed id both become 0, which the test below refuses.
    std::int64_t id = userid ? ParseNumber(*userid).value_or(0) : 0;
    std::int64_t goods = goodsid ? ParseNumber(*goodsid).value_or(0) : 0;
    const ShopEntry* entry = data_.FindEntry(goods);
    bool paymentKnown = payment && data_.Config().payment.count(*payment) == 1;
    // The order reference is the page's own: 32 hexadecimal digits.
    bool orderValid =
        order && order->size() == 32 && order->find_first_not_of("0123456789abcdef") == std::string::npos;
    // Comes before CheckPassword, so an incomplete form does not count as a log-in attempt.
    if (id <= 0 || !entry || !paymentKnown || !orderValid || !emailText || !password) {
        return Html(wire::kHttpBadRequest, PayPage::Problem("The purchase form is incomplete."));
    }
    constexpr std::string_view kWrong =
        "The e-mail address or password is not right for this player; nothing was paid.";
    std::optional<std::string> email = EmailAddress::Normalise(*emailText);
    if (!email) {
        return Html(wire::kHttpUnauthorized, PayPage::Problem(kWrong));
    }
    std::optional<AccountRecord> account;
    Verdict verdict = CheckPassword(*email, *password, request.remoteAddress, account);
    if (verdict == Verdict::kThrottled) {
        return Html(
            wire::kHttpTooManyRequests,
            PayPage::Problem("Too many failed attempts; try again in a few minutes. Nothing was paid."));
    }
    // The order matters: after kWrong the account may be empty, so its id is read after kRight
    // alone. A right password for another player's account is refused too.
    if (verdict == Verdict::kWrong || account->id != id) {
        return Html(wire::kHttpUnauthorized, PayPage::Problem(kWrong));
    }
    // A pack is queued as its id alone; coins and gems as their amount.
    const std::int64_t amount = entry->type == wire::kShopTypePack ? 0 : ServerData::Amount(*entry);
    // Whatever is neither gem nor pack is granted as coins; a pack has amount 0 on both sides.
    const bool gems = entry->type == wire::kShopTypeGem;
    std::optional<std::int64_t> stamp =
        storage_.AddGrant(id, gems ? 0 : amount, gems ? amount : 0, entry->pack, clock_(), "order:" + *order);
    PayChoice choice{id, entry, *payment, data_.Config().payment.at(*payment)};
    // Completed is told whether a stamp came back, so the page can tell a new grant from one that
    // was not added.
    return Html(wire::kHttpOk, PayPage::Completed(choice, stamp.has_value()));
}

ApiResponse Api::Health(const ApiRequest&, const Form&) {
    if (!storage_.Ping()) {
        return Refusal(wire::kServerError, "the database does not answer");
    }
    return CodeMsg(wire::kSuccess, "ok");
}

}  // namespace server
