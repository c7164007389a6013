// Each exchange of the wire, its success and its refusals, against the real server; the whole
// suite runs once on SQLite and once on PostgreSQL.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "server/ServerTest.h"
#include "wire/Wire.h"

namespace servertest {
namespace {

using Json = nlohmann::json;

// Adds nothing to ServerTest. The separate type gives these tests a suite of their own, which the
// instantiation at the end runs once for each backend.
class ExchangeTest : public ServerTest {};

TEST_P(ExchangeTest, RegisterUploadAndLogInRoundTripTheSavedData) {
    Account account = Register();
    ASSERT_GT(account.userid, 0);
    // The token is 64 lower-case hexadecimal digits, enough for 32 bytes. Tests below that forge
    // or alter a token keep to this form when the lookup, not the format, is to refuse it.
    EXPECT_EQ(account.token.size(), 64U);
    EXPECT_EQ(account.token.find_first_not_of("0123456789abcdef"), std::string::npos) << account.token;

    // Non-ASCII text travels as Base64 of its UTF-8 bytes and comes back unchanged.
    const std::string saved = R"({"Preferences":"{\"cash\":12.5}","name":"Küche ✓"})";
    Answer upload = Upload(account, saved);
    EXPECT_EQ(upload.status, 200) << upload.body;
    EXPECT_EQ(upload.Code(), wire::kSuccess);

    // Kept apart because Login writes the new token into the account it is given. Only the copy
    // sameMailbox is passed to it, so both tokens are at hand for the checks below.
    std::string firstToken = account.token;
    // The address is one account however it is typed.
    Account sameMailbox = account;
    for (char& c : sameMailbox.email) {
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values, which a plain char can hold.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    Answer login = Login(sameMailbox);
    ASSERT_EQ(login.status, 200) << login.body;
    EXPECT_EQ(login.json[wire::kKeyUserId], account.userid);
    EXPECT_EQ(FromBase64(login.json[wire::kKeyConfig].get<std::string>()), saved);
    // Top-ups arrive only through the top-up query.
    EXPECT_EQ(login.json[wire::kKeyCoin], 0);
    EXPECT_EQ(login.json[wire::kKeyGem], 0);
    // The stamp is above zero because a save exists; an account that never uploaded gets 0, as the
    // next test shows.
    EXPECT_GT(login.json[wire::kKeyUptime].get<std::int64_t>(), 0);
    EXPECT_FALSE(login.json[wire::kKeyListCoin].empty());

    // A log-in replaces the token: the old one stops working, the new one works.
    EXPECT_NE(sameMailbox.token, firstToken);
    Account stale = account;
    stale.token = firstToken;
    Answer refused = Upload(stale, R"({"late":true})");
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.Code(), wire::kBadToken);
    // Comes after the refused upload, so it also shows that presenting a stale token does not
    // invalidate the current one.
    EXPECT_EQ(Upload(sameMailbox, R"({"fresh":true})").Code(), wire::kSuccess);
}

TEST_P(ExchangeTest, AccountWithoutUploadsLogsInWithEmptyData) {
    Account account = Register();
    Answer login = Login(account);
    ASSERT_EQ(login.Code(), wire::kSuccess) << login.body;
    // Having no save is a success with an empty string under the same key, not an error or an
    // absent key, so a client can read the field without a special case.
    EXPECT_EQ(login.json[wire::kKeyConfig], "");
    EXPECT_EQ(login.json[wire::kKeyUptime], 0);
}

// Runs a table of requests that must all fail against one account holding one save, then a few
// malformed requests that the table cannot express, and finally looks at the stored state. The
// account and its token are shared by the cases, so none may succeed: a log-in that got through
// would replace the token, and later cases would be refused for the wrong reason.
TEST_P(ExchangeTest, RefusalsAnswerWithTheirCodeAndStoreNothing) {
    Account account = Register();
    Account other = Register();
    const std::string kept = R"({"kept":1})";
    ASSERT_EQ(Upload(account, kept).Code(), wire::kSuccess);
    std::string id = std::to_string(account.userid);
    // The text around the padding is 8 bytes before and 2 after, so this save is 10 bytes over the
    // limit while still being valid JSON. Only its size can be the reason for the refusal.
    std::string tooBig = "{\"pad\":\"" + std::string(wire::kMaxSaveBytes, 'x') + "\"}";
    std::string otherToken = account.token;
    // Changing one digit keeps the length and the alphabet, so the token is well formed but
    // unknown. The choice between 'a' and 'b' guarantees that the digit really changes.
    otherToken[0] = otherToken[0] == 'a' ? 'b' : 'a';

    struct Case {
        const char* name;
        std::string_view path;
        Fields fields;
        int status;
        int code;
    };
    // Status and code separate three kinds of refusal: input that cannot be read is 400,
    // credentials that do not match are 401, and a save over the limit is 413. A wrong password
    // and an unknown address share one answer, so a caller cannot tell which addresses have
    // accounts. In the NUL case the length 16 is given explicitly, because building the string
    // from the literal alone would stop at the NUL and leave a valid object.
    const std::vector<Case> cases = {
        {"upload without json",
         wire::kUpload.path,
         {{wire::kFieldUserId, id}, {wire::kFieldToken, account.token}},
         400,
         wire::kBadRequest},
        {"upload with a repeated token",
         wire::kUpload.path,
         {{wire::kFieldUserId, id},
          {wire::kFieldToken, account.token},
          {wire::kFieldToken, account.token},
          {wire::kFieldJson, Base64("{}")}},
         400,
         wire::kBadRequest},
        {"upload with a user id that is no number",
         wire::kUpload.path,
         {{wire::kFieldUserId, "1 OR 1=1"},
          {wire::kFieldToken, account.token},
          {wire::kFieldJson, Base64("{}")}},
         400,
         wire::kBadRequest},
        {"upload with the token of another account",
         wire::kUpload.path,
         {{wire::kFieldUserId, std::to_string(other.userid)},
          {wire::kFieldToken, account.token},
          {wire::kFieldJson, Base64("{}")}},
         401,
         wire::kBadToken},
        {"upload with an unknown token",
         wire::kUpload.path,
         {{wire::kFieldUserId, id}, {wire::kFieldToken, otherToken}, {wire::kFieldJson, Base64("{}")}},
         401,
         wire::kBadToken},
        {"upload with SQL for a token",
         wire::kUpload.path,
         {{wire::kFieldUserId, id}, {wire::kFieldToken, "' OR '1'='1' --"}, {wire::kFieldJson, Base64("{}")}},
         401,
         wire::kBadToken},
        {"upload of text that is not Base64",
         wire::kUpload.path,
         {{wire::kFieldUserId, id}, {wire::kFieldToken, account.token}, {wire::kFieldJson, "{\"a\":1}"}},
         400,
         wire::kBadRequest},
        {"upload of a JSON array",
         wire::kUpload.path,
         {{wire::kFieldUserId, id}, {wire::kFieldToken, account.token}, {wire::kFieldJson, Base64("[1,2]")}},
         400,
         wire::kBadRequest},
        {"upload of cut-off JSON",
         wire::kUpload.path,
         {{wire::kFieldUserId, id},
          {wire::kFieldToken, account.token},
          {wire::kFieldJson, Base64("{\"a\":")}},
         400,
         wire::kBadRequest},
        {"upload of JSON that is not UTF-8",
         wire::kUpload.path,
         {{wire::kFieldUserId, id},
          {wire::kFieldToken, account.token},
          {wire::kFieldJson, Base64("{\"a\":\"\xff\"}")}},
         400,
         wire::kBadRequest},
        {"upload of an object followed by a NUL and garbage",
         wire::kUpload.path,
         {{wire::kFieldUserId, id},
          {wire::kFieldToken, account.token},
          {wire::kFieldJson, Base64(std::string("{\"a\":1}\0garbage", 16))}},
         400,
         wire::kBadRequest},
        {"upload that starts with a byte-order mark",
         wire::kUpload.path,
         {{wire::kFieldUserId, id},
          {wire::kFieldToken, account.token},
          {wire::kFieldJson, Base64("\xef\xbb\xbf{}")}},
         400,
         wire::kBadRequest},
        {"upload nested deeper than the limit",
         wire::kUpload.path,
         {{wire::kFieldUserId, id},
          {wire::kFieldToken, account.token},
          {wire::kFieldJson, Base64("{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}")}},
         400,
         wire::kBadRequest},
        {"upload over the size limit",
         wire::kUpload.path,
         {{wire::kFieldUserId, id}, {wire::kFieldToken, account.token}, {wire::kFieldJson, Base64(tooBig)}},
         413,
         wire::kTooLarge},
        {"top-ups with a negative stamp",
         wire::kTopUps.path,
         {{wire::kFieldUserId, id}, {wire::kFieldToken, account.token}, {wire::kFieldUptime, "-1"}},
         400,
         wire::kBadRequest},
        {"top-ups with SQL for a stamp",
         wire::kTopUps.path,
         {{wire::kFieldUserId, id}, {wire::kFieldToken, account.token}, {wire::kFieldUptime, "0 OR 1=1"}},
         400,
         wire::kBadRequest},
        {"log-in without device",
         wire::kLogin.path,
         {{wire::kFieldEmail, account.email}, {wire::kFieldPassword, account.password}},
         400,
         wire::kBadRequest},
        {"log-in with SQL for an e-mail address",
         wire::kLogin.path,
         {{wire::kFieldEmail, "x' OR '1'='1"},
          {wire::kFieldPassword, "whatever1"},
          {wire::kFieldDevice, "Android"}},
         400,
         wire::kBadRequest},
        {"log-in with a wrong password",
         wire::kLogin.path,
         {{wire::kFieldEmail, account.email},
          {wire::kFieldPassword, "wrong-password"},
          {wire::kFieldDevice, "Android"}},
         401,
         wire::kBadCredentials},
        {"log-in of an unknown address",
         wire::kLogin.path,
         {{wire::kFieldEmail, "nobody@example.com"},
          {wire::kFieldPassword, "whatever1"},
          {wire::kFieldDevice, "h5"}},
         401,
         wire::kBadCredentials},
        {"registration of a taken address",
         wire::kRegister.path,
         {{wire::kFieldEmail, account.email},
          {wire::kFieldPassword, "another-pass"},
          {wire::kFieldDevice, "Other"}},
         409,
         wire::kEmailTaken},
        {"registration with a short password",
         wire::kRegister.path,
         {{wire::kFieldEmail, "short@example.com"},
          {wire::kFieldPassword, "abc"},
          {wire::kFieldDevice, "Other"}},
         400,
         wire::kBadRequest},
        {"registration with HTML for an address",
         wire::kRegister.path,
         {{wire::kFieldEmail, "<script>@example.com"},
          {wire::kFieldPassword, "long-enough"},
          {wire::kFieldDevice, "h5"}},
         400,
         wire::kBadRequest},
        {"deletion with a wrong password",
         wire::kDeleteAccount.path,
         {{wire::kFieldEmail, account.email},
          {wire::kFieldPassword, "wrong-password"},
          {wire::kFieldToken, account.token}},
         401,
         wire::kBadCredentials},
        {"deletion with the token of another account",
         wire::kDeleteAccount.path,
         {{wire::kFieldEmail, account.email},
          {wire::kFieldPassword, account.password},
          {wire::kFieldToken, other.token}},
         401,
         wire::kBadToken},
        {"an unknown path", "/api/v1/nothing", {}, 404, wire::kNotFound},
        {"an unknown path beside the pay page", "/pay/completed", {}, 404, wire::kNotFound},
    };
    for (const Case& c : cases) {
        Answer answer = Post(c.path, c.fields);
        EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.body;
        EXPECT_EQ(answer.Code(), c.code) << c.name << ": " << answer.body;
        // Every refusal must carry a message as well as a code. The object test comes first
        // because indexing a JSON array or string by key throws, which would end the whole test
        // instead of failing one case.
        EXPECT_TRUE(answer.json.is_object() && answer.json[wire::kKeyMsg].is_string()) << c.name;
    }

    // Bodies that are not a form, and the wrong method.
    Answer json = PostBody(wire::kUpload.path, "{\"userid\":1}", "application/json");
    EXPECT_EQ(json.status, 400);
    EXPECT_EQ(json.Code(), wire::kBadRequest);
    // "%zz" is not a percent escape, since z is no hexadecimal digit. The whole body is refused
    // rather than the text being taken literally.
    Answer badEscape = PostBody(wire::kLogin.path, "email=%zz", std::string(wire::kFormContentType));
    EXPECT_EQ(badEscape.Code(), wire::kBadRequest);
    Answer get = Get(std::string(wire::kLogin.path));
    // The path exists, so the answer is 405 and not 404, though the code in the record is the
    // general one for a bad request.
    EXPECT_EQ(get.status, 405);
    EXPECT_EQ(get.Code(), wire::kBadRequest);

    // Nothing of the refused requests was stored: the account still has its one upload, and the
    // refused registrations made no account.
    Answer login = Login(account);
    // This log-in also proves that neither refused deletion removed the account.
    ASSERT_EQ(login.Code(), wire::kSuccess) << login.body;
    EXPECT_EQ(FromBase64(login.json[wire::kKeyConfig].get<std::string>()), kept);
    std::string saves;
    ASSERT_EQ(Command({"saves", "--email", account.email}, &saves), 0);
    // The listing has one line for each stored save, so counting newlines counts saves. The log-in
    // above shows only the current save; this would also reveal a refused upload stored behind it.
    EXPECT_EQ(std::count(saves.begin(), saves.end(), '\n'), 1) << saves;
    // The command fails for an address without an account, which is how the test sees that the
    // registration with the short password created nothing.
    EXPECT_NE(Command({"saves", "--email", "short@example.com"}), 0);
}

// Sends quotes, comment marks and tags through registration, log-in and upload. The values must
// neither be refused nor change on the way, and the tables they name must still work afterwards.
TEST_P(ExchangeTest, MetacharactersInFieldsAreStoredAsText) {
    // A valid address with quote and plus, and a device name made of SQL and HTML.
    std::string email = "o'brien+test@example.com";
    std::string password = "p'; DROP TABLE accounts; --<b>";
    RememberSecret(password);
    // Posted field by field because Register() is called without an address, a password or a
    // device, and this test depends on choosing all three.
    Answer registered = Post(wire::kRegister.path, {{wire::kFieldEmail, email},
                                                    {wire::kFieldPassword, password},
                                                    {wire::kFieldDevice, "'); DELETE FROM saves; --<i>"}});
    ASSERT_EQ(registered.Code(), wire::kSuccess) << registered.body;
    RememberSecret(registered.json[wire::kKeyToken].get<std::string>());
    // The token is left empty on purpose: the log-in that follows fills it in, and the upload
    // needs it. Without that log-in the upload would be refused.
    Account account{registered.json[wire::kKeyUserId].get<std::int64_t>(), email, password, ""};
    Answer login = Login(account);
    ASSERT_EQ(login.Code(), wire::kSuccess) << login.body;
    std::string saved = R"({"text":"' OR 1=1; -- <script>alert(1)</script>"})";
    ASSERT_EQ(Upload(account, saved).Code(), wire::kSuccess);
    // Logging in a second time reads the save back from the server, so the comparison covers
    // storing and loading and not just the acceptance of the upload.
    EXPECT_EQ(FromBase64(Login(account).json[wire::kKeyConfig].get<std::string>()), saved);
}

TEST_P(ExchangeTest, NonAsciiSavesComeBackByteForByte) {
    Account account = Register();
    // Each length of UTF-8 at its edges, in keys and values, next to escapes that must stay
    // escapes and whitespace around the object that must stay too.
    const std::string saved =
        "\n\t {\"caf\xc3\xa9\": \"\xc2\x80 \xdf\xbf \xe0\xa0\x80 \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbd "
        "\xef\xbf\xbf\","
        " \"\xf0\x9f\x8d\xb2\": [\"\xf0\x90\x80\x80\", \"\xf4\x8f\xbf\xbf\", \"e\xcc\x81\", "
        "\"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d\"],"
        " \"\xe5\x8e\xa8\xe6\x88\xbf\": \"\\u0000 \\ud83c\\udf72 \\\" \\\\ \\/\", \"n\": -1.5e300}\r\n ";
    Answer upload = Upload(account, saved);
    ASSERT_EQ(upload.Code(), wire::kSuccess) << upload.body;
    Answer login = Login(account);
    ASSERT_EQ(login.Code(), wire::kSuccess) << login.body;
    // The comparison is on bytes, not on parsed JSON. A server that parsed the save and wrote it
    // out again would drop the outer whitespace and could turn an escaped slash into a plain one;
    // the meaning would be equal, yet this check would fail.
    EXPECT_EQ(FromBase64(login.json[wire::kKeyConfig].get<std::string>()), saved);
}

// Covers both sides of the limits: a body just too long is refused with a readable record, and the
// largest permitted save still goes through in its most expensive encoding.
TEST_P(ExchangeTest, BodyOverTheLimitIsRefusedWithTheRecord) {
    // The field name and equals sign add 5 bytes, so the body is 5 over the limit. It has no user
    // id or token either; the answer 413 instead of 400 shows that the size is judged before the
    // fields.
    std::string body = "json=" + std::string(wire::kMaxBodyBytes, 'A');
    Answer answer = PostBody(wire::kUpload.path, body, std::string(wire::kFormContentType));
    EXPECT_EQ(answer.status, 413);
    EXPECT_EQ(answer.Code(), wire::kTooLarge) << answer.body;
    // The largest save the limit allows fits the body limit however much of its Base64 is
    // percent-encoded: "???" is "Pz8/" in Base64, and each '/' takes three bytes in a form.
    Account account = Register();
    // The 10 bytes taken off are the JSON around the padding, which makes the save exactly as long
    // as the limit. Three question marks become four Base64 characters and then six bytes in the
    // form, so the body is about twice the size of the save. Raising the save limit without the
    // body limit can break this upload.
    std::string largest = "{\"pad\":\"" + std::string(wire::kMaxSaveBytes - 10, '?') + "\"}";
    ASSERT_EQ(largest.size(), wire::kMaxSaveBytes);
    Answer upload = Upload(account, largest);
    EXPECT_EQ(upload.Code(), wire::kSuccess) << upload.body.substr(0, 200);
}

// Shows that a token accepted a moment ago is refused once its lifetime has passed, for uploads
// and for top-up queries alike.
TEST_P(ExchangeTest, ExpiredTokenIsRefused) {
    // The short lifetime applies to this extra server only, so every helper call below must be
    // given it; without that argument the helpers talk to the test's usual server.
    testsupport::ServerProcess& shortLived = Start({"--token-lifetime", "1"});
    Account account = Register(&shortLived);
    ASSERT_EQ(Upload(account, "{}", &shortLived).Code(), wire::kSuccess);
    // The pause starts after the accepted upload and outlasts the one-second lifetime by 300 ms,
    // so the token is expired whether its time is counted from registration or from its last use.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    Answer upload = Upload(account, R"({"late":1})", &shortLived);
    EXPECT_EQ(upload.status, 401);
    EXPECT_EQ(upload.Code(), wire::kBadToken);
    EXPECT_EQ(TopUps(account, 0, &shortLived).Code(), wire::kBadToken);
}

// Walks through the stamp protocol. The client sends the stamp of the last answer it credited, and
// the server adds up what was granted after it and returns a new stamp. Asking changes nothing on
// the server: only a newer stamp from the client moves past a grant, which is why a lost answer
// costs nothing and a credited one is not repeated.
TEST_P(ExchangeTest, TopUpsSurviveLostAnswersAndAreNeverPaidTwice) {
    Account account = Register();
    Answer none = TopUps(account, 0);
    ASSERT_EQ(none.Code(), wire::kSuccess) << none.body;
    EXPECT_EQ(none.json[wire::kKeyGem], 0);
    // With nothing granted, the stamp sent comes back unchanged, so the client can store it
    // without checking whether anything arrived.
    EXPECT_EQ(none.json[wire::kKeyUptime], 0);

    // The grant is made by a separate command while the server is running, so the server has to
    // read it from the shared database at the next query.
    ASSERT_EQ(Command({"grant", "--email", account.email, "--gems", "50", "--coins", "7"}), 0);
    Answer first = TopUps(account, 0);
    EXPECT_EQ(first.json[wire::kKeyGem], 50);
    EXPECT_EQ(first.json[wire::kKeyCoin], 7);
    std::int64_t stamp = first.json[wire::kKeyUptime].get<std::int64_t>();
    EXPECT_GT(stamp, 0);
    // The answer was lost: asking again with the old stamp hands out the same top-up.
    Answer again = TopUps(account, 0);
    // The whole records are compared, stamp included. A repeat with the same gems but a later
    // stamp would fail here.
    EXPECT_EQ(again.json, first.json);
    // Credited: with the new stamp nothing more comes.
    Answer credited = TopUps(account, stamp);
    EXPECT_EQ(credited.json[wire::kKeyGem], 0);
    EXPECT_EQ(credited.json[wire::kKeyUptime], stamp);

    ASSERT_EQ(Command({"grant", "--email", account.email, "--gems", "5"}), 0);
    ASSERT_EQ(Command({"grant", "--email", account.email, "--gems", "6"}), 0);
    Answer later = TopUps(account, stamp);
    // Two grants wait and arrive as one sum, 5 + 6 = 11. The 50 from before are left out because
    // the stamp sent already covers them.
    EXPECT_EQ(later.json[wire::kKeyGem], 11);
    // The stamp has to rise strictly: a client sending back an unchanged one would be handed the
    // same 11 gems again.
    EXPECT_GT(later.json[wire::kKeyUptime].get<std::int64_t>(), stamp);

    std::string output;
    // Status 2 means that the command refused its input, here an address without an account and
    // below a negative amount. The text is checked too, so that another cause of the same status
    // does not pass for this one.
    EXPECT_EQ(Command({"grant", "--email", "nobody@example.com", "--gems", "5"}, &output), 2);
    EXPECT_NE(output.find("no account"), std::string::npos) << output;
    EXPECT_EQ(Command({"grant", "--email", account.email, "--gems", "-5"}), 2);
}

// Three grants of 1,000,000,000 gems make 3,000,000,000, more than the 2,147,483,647 a signed
// 32-bit number can hold. The server must stop adding before the sum passes that bound and leave
// the rest for the next query.
TEST_P(ExchangeTest, TopUpSumsPastThirtyTwoBitsComeInTwoAnswers) {
    Account account = Register();
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Command({"grant", "--email", account.email, "--gems", "1000000000", "--coins", "7"}), 0);
    }
    Answer first = TopUps(account, 0);
    ASSERT_EQ(first.Code(), wire::kSuccess) << first.body;
    // Two whole grants fit and the third does not. Coins stay with the grant they came in, so this
    // answer has 2 x 7 = 14 of them and the next has 7.
    EXPECT_EQ(first.json[wire::kKeyGem], 2000000000);
    EXPECT_EQ(first.json[wire::kKeyCoin], 14);
    // The first stamp covers just the two grants already handed out. If it covered all three, the
    // third would be lost at this point.
    Answer second = TopUps(account, first.json[wire::kKeyUptime].get<std::int64_t>());
    EXPECT_EQ(second.json[wire::kKeyGem], 1000000000);
    EXPECT_EQ(second.json[wire::kKeyCoin], 7);
    Answer third = TopUps(account, second.json[wire::kKeyUptime].get<std::int64_t>());
    EXPECT_EQ(third.json[wire::kKeyGem], 0);
    EXPECT_EQ(third.json[wire::kKeyUptime], second.json[wire::kKeyUptime]);
}

// Lets twelve grants race against a client that keeps asking. A grant that became visible under a
// stamp the client had already passed would be skipped for good, and one counted under two stamps
// would be paid twice; either makes the final sum wrong.
TEST_P(ExchangeTest, ConcurrentGrantsReachAPollingClientExactlyOnce) {
    Account account = Register();
    constexpr int kGrants = 12;
    std::atomic<bool> granting{true};
    std::vector<std::thread> granters;
    for (int i = 0; i < kGrants; ++i) {
        // The amounts are 1 to 12, so the size of an error hints at which grant was lost or
        // doubled. i is captured by value because the loop goes on changing it while the thread
        // runs.
        granters.emplace_back([&, i] {
            Command({"grant", "--email", account.email, "--gems", std::to_string(i + 1)});
        });
    }
    // The client credits each answer and keeps its stamp, as the game does.
    std::int64_t credited = 0;
    std::int64_t stamp = 0;
    std::thread poller([&] {
        while (granting.load()) {
            Answer answer = TopUps(account, stamp);
            // An answer that failed leaves sum and stamp alone, so the next round asks for the
            // same grants again. The two must change together, or a grant would be lost or
            // credited twice.
            if (answer.Code() == wire::kSuccess) {
                credited += answer.json[wire::kKeyGem].get<std::int64_t>();
                stamp = answer.json[wire::kKeyUptime].get<std::int64_t>();
            }
        }
    });
    for (std::thread& t : granters) {
        t.join();
    }
    // Set only after all granters have finished, so the poller runs throughout the race. The
    // poller's last query may still have started before the last grant, which is why one more
    // query follows the join.
    granting.store(false);
    poller.join();
    Answer last = TopUps(account, stamp);
    credited += last.json[wire::kKeyGem].get<std::int64_t>();
    // 12 x 13 / 2 = 78, the sum of the amounts 1 to 12. A grant command that failed would also
    // show up here, since the threads do not check its result.
    EXPECT_EQ(credited, kGrants * (kGrants + 1) / 2);
}

// Covers the built-in list, a custom file whose contents must come back unchanged, and files that
// must keep the server from starting.
TEST_P(ExchangeTest, ShopListAndConfigurationComeFromTheDataFile) {
    Answer builtIn = Get(std::string(wire::kShopList.path));
    ASSERT_EQ(builtIn.Code(), wire::kSuccess);
    EXPECT_FALSE(builtIn.json[wire::kKeyData].empty());

    std::string file = Server().Folder() + "/data.json";
    // Quotes, an ampersand and angle brackets are in the values on purpose: the JSON answers must
    // return them as they are, without the escaping that the HTML pay page applies.
    Json data = {
        {"shop", {{{"goodsid", 7}, {"coin", "120"}, {"image", "gems<1>"}, {"price", 199}, {"type", "gem"}}}},
        {"config",
         {{"address", "1 Quay \"Road\""},
          {"email", "help@example.com"},
          {"company", "O'Kitchen & Co"},
          {"privacypolicy", "https://example.com/p"},
          {"termsofuse", "https://example.com/t"},
          {"refundpolicy", "https://example.com/r"},
          {"payment", {{"card", "Card"}}},
          {"rating", "off"}}}};
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the server starts and opens the file. A named stream would have to be closed first.
    std::ofstream(file) << data.dump();
    testsupport::ServerProcess& custom = Start({"--data", file});
    Answer shop = Get(std::string(wire::kShopList.path), &custom);
    EXPECT_EQ(shop.json[wire::kKeyData], data["shop"]);
    Answer config = Get(std::string(wire::kConfig.path), &custom);
    ASSERT_EQ(config.Code(), wire::kSuccess);
    // Each configuration entry is expected at the top level of the answer, while the shop list
    // sits under a data key of its own.
    for (const auto& [key, value] : data["config"].items()) {
        EXPECT_EQ(config.json[key], value) << key;
    }

    // A broken data file stops the start with a message naming the field.
    const struct {
        const char* entry;
        const char* names;
    } broken[] = {
        {R"({"goodsid":1,"coin":"ten","image":"","price":1,"type":"gem"})", "shop[0].coin"},
        {R"({"goodsid":1,"coin":"1","image":"","price":1,"type":"pack"})", "shop[0].pack"},
        {R"({"goodsid":1,"coin":"1","image":"","price":1,"type":"pack","pack":"a b"})", "shop[0].pack"},
        {R"({"goodsid":1,"coin":"2","image":"","price":1,"type":"pack","pack":"p"})", "shop[0].coin"},
        {R"({"goodsid":1,"coin":"5","image":"","price":1,"type":"gem","pack":"p"})", "shop[0].pack"},
    };
    for (const auto& c : broken) {
        std::ofstream(file) << R"({"shop":[)" << c.entry << R"(],"config":{}})";
        std::string output;
        EXPECT_EQ(testsupport::ServerProcess::RunCommand(
                      {"serve", "--listen", "127.0.0.1:0", "--db", database_, "--data", file}, &output),
                  1)
            << c.entry;
        // Status 1 alone could come from some other failure at the start, so the message must also
        // point to the position in the list and the field.
        EXPECT_NE(output.find(c.names), std::string::npos) << c.entry << ": " << output;
    }
}

// Uses a server started without sandbox payments, where the page shows the item but offers no way
// to buy it.
TEST_P(ExchangeTest, PayPageShowsTheEntryAndEscapesWhatItEchoes) {
    Account account = Register();
    std::string id = std::to_string(account.userid);
    Answer page = Get("/pay?userid=" + id + "&goodsid=11&payment=card");
    ASSERT_EQ(page.status, 200) << page.body;
    EXPECT_NE(page.contentType.find("text/html"), std::string::npos);
    EXPECT_NE(page.body.find("Payments are not configured"), std::string::npos);
    // The missing form and the 404 for posting to the completion path below belong together:
    // neither the page nor a request made by hand can complete a purchase here.
    EXPECT_EQ(page.body.find("<form"), std::string::npos);
    EXPECT_NE(page.body.find("<th>Price</th><td>$0.99</td>"), std::string::npos) << page.body;  // 99 cents

    Answer hostile = Get("/pay?userid=" + id + "&goodsid=11&payment=%3Cscript%3Ealert(1)%3C/script%3E");
    // The unknown payment method is refused, yet the error page still repeats it. That is why both
    // the absence of the raw tag and the presence of its escaped form are checked.
    EXPECT_EQ(hostile.status, 400);
    EXPECT_EQ(hostile.body.find("<script>"), std::string::npos);
    EXPECT_NE(hostile.body.find("&lt;script&gt;"), std::string::npos);
    EXPECT_EQ(Post("/pay/complete", {{wire::kFieldUserId, id}}).status, 404);
}

// The order reference of a sandbox pay page's form.
std::string OrderOf(const std::string& page) {
    const std::string marker = "name=\"order\" value=\"";
    std::size_t at = page.find(marker);
    // substr takes at most 32 characters and returns fewer if the page ends sooner. Callers that
    // depend on a whole reference check the length.
    return at == std::string::npos ? std::string() : page.substr(at + marker.size(), 32);
}

TEST_P(ExchangeTest, PayPageTellsNothingOfWhichPlayersExist) {
    Account account = Register();
    testsupport::ServerProcess& sandbox = Start({"--sandbox-payments"});
    // Fetches the page for one user id and replaces the parts that may differ with fixed words, so
    // that two pages can be compared as whole strings.
    auto pageFor = [&](const std::string& userid) {
        Answer page = Get("/pay?userid=" + userid + "&goodsid=11&payment=card", &sandbox);
        EXPECT_EQ(page.status, 200) << page.body;
        // The same page but for the echoed number and the fresh order reference.
        std::string body = page.body;
        std::size_t order = body.find(OrderOf(body));
        body.replace(order, 32, "ORDER");
        std::size_t number = body.find("<td>" + userid + "</td>");
        EXPECT_NE(number, std::string::npos) << body;
        // The offset 4 skips "<td>", and the 7 used below skips the text before the number in the
        // attribute. Replacing the full length of the id keeps pages equal even when the two ids
        // have different numbers of digits.
        body.replace(number + 4, userid.size(), "N");
        number = body.find("value=\"" + userid + "\"");
        EXPECT_NE(number, std::string::npos) << body;
        body.replace(number + 7, userid.size(), "N");
        return body;
    };
    std::string known = pageFor(std::to_string(account.userid));
    // No account was made with the second id, yet its page must match the real player's in every
    // other character. A missing form or a different message would reveal which ids are in use.
    EXPECT_EQ(pageFor(std::to_string(account.userid + 1000)), known);
    EXPECT_NE(known.find("name=\"password\""), std::string::npos) << known;
    EXPECT_NE(known.find("name=\"email\""), std::string::npos) << known;
}

// Follows one order reference through refused attempts, a completed purchase, a repeat and the
// throttle. The steps depend on each other: the refusals must leave the order usable, and the
// throttle comes last because it locks the account's log-in as well.
TEST_P(ExchangeTest, SandboxPurchaseNeedsThePlayersLogInAndIsPaidOnce) {
    Account account = Register();
    Account other = Register();
    std::string id = std::to_string(account.userid);
    testsupport::ServerProcess& sandbox = Start({"--sandbox-payments"});
    Answer offer = Get("/pay?userid=" + id + "&goodsid=11&payment=card", &sandbox);
    std::string order = OrderOf(offer.body);
    ASSERT_EQ(order.size(), 32U) << offer.body;
    EXPECT_EQ(order.find_first_not_of("0123456789abcdef"), std::string::npos) << order;
    // The order of these fields matters, because the cases below replace them by position: 3 is
    // the order reference, 4 the e-mail address and 5 the password, which must stay last for the
    // case that drops it.
    Fields purchase{{wire::kFieldUserId, id},           {wire::kFieldGoodsId, "11"},
                    {wire::kFieldPayment, "card"},      {"order", order},
                    {wire::kFieldEmail, account.email}, {wire::kFieldPassword, account.password}};
    auto with = [&](std::size_t field, std::string value) {
        Fields changed = purchase;
        changed[field].second = std::move(value);
        return changed;
    };
    struct Case {
        const char* name;
        Fields fields;
        int status;
        const char* says;
    };
    // A wrong password, an unknown address and a malformed one all get the same status and words,
    // so the page does not tell which part was wrong. A log-in that is valid but belongs to
    // another player is refused as well: it has to match the user id in the form. The forged
    // reference has the right length of 32 but ends in a NUL, so checking the length alone would
    // let it through.
    const std::vector<Case> refused = {
        {"a wrong password", with(5, "not-the-password"), 401, "not right for this player"},
        {"an unknown e-mail address", with(4, "nobody@example.com"), 401, "not right for this player"},
        {"a malformed e-mail address", with(4, "<b>@"), 401, "not right for this player"},
        {"another player's log-in", with(5, other.password), 401, "not right for this player"},
        {"another player's log-in for this id",
         [&] {
             Fields f = with(4, other.email);
             f[5].second = other.password;
             return f;
         }(),
         401, "not right for this player"},
        {"no password", Fields(purchase.begin(), purchase.end() - 1), 400, "incomplete"},
        {"a forged order reference", with(3, std::string(31, 'a') + '\0'), 400, "incomplete"},
    };
    for (const Case& c : refused) {
        Answer answer = Post("/pay/complete", c.fields, &sandbox);
        EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.body;
        EXPECT_NE(answer.body.find(c.says), std::string::npos) << c.name << ": " << answer.body;
    }
    // Both accounts are checked, since a purchase made with mixed credentials could have been
    // credited to either one.
    EXPECT_EQ(TopUps(account, 0, &sandbox).json[wire::kKeyGem], 0);
    EXPECT_EQ(TopUps(other, 0, &sandbox).json[wire::kKeyGem], 0);

    // The right log-in completes the purchase once, however often the form is sent.
    Answer done = Post("/pay/complete", purchase, &sandbox);
    EXPECT_EQ(done.status, 200) << done.body;
    EXPECT_NE(done.body.find("The purchase is complete"), std::string::npos) << done.body;
    Answer replay = Post("/pay/complete", purchase, &sandbox);
    EXPECT_NE(replay.body.find("already completed"), std::string::npos) << replay.body;
    // Still 50 and not 100, although the form was accepted once and then sent again.
    EXPECT_EQ(TopUps(account, 0, &sandbox).json[wire::kKeyGem], 50);

    // Wrong passwords are throttled as log-ins are: past the limit even the right one waits.
    for (int i = 0; i < 10; ++i) {
        // The order is already complete, yet the answer is 401 and not the notice about a
        // completed purchase. The log-in is therefore checked first, and the state of an order is
        // shown only to its player.
        ASSERT_EQ(Post("/pay/complete", with(5, "wrong-" + std::to_string(i)), &sandbox).status, 401) << i;
    }
    Answer throttled = Post("/pay/complete", purchase, &sandbox);
    EXPECT_EQ(throttled.status, 429) << throttled.body;
    EXPECT_NE(throttled.body.find("Nothing was paid"), std::string::npos) << throttled.body;
    // The ordinary log-in is blocked too, so guesses made on the pay page and guesses made at
    // log-in draw on one limit.
    EXPECT_EQ(Login(account, &sandbox).status, 429);
}

// Buys a pack and adds a gem grant before the client asks, to show that both arrive in one answer,
// the pack by its id and the gems as a number, under the same stamp rules.
TEST_P(ExchangeTest, PackBoughtOnThePayPageArrivesOnceAsItsIdBesideCoinsAndGems) {
    Answer shop = Get(std::string(wire::kShopList.path));
    Json pack;
    for (const Json& entry : shop.json[wire::kKeyData]) {
        // The entry is found by type and pack id, so the test does not depend on its place in the
        // list or on its goods id. If there is none, pack stays null and the assertion after the
        // loop ends the test.
        if (entry[wire::kKeyType] == wire::kShopTypePack && entry[wire::kKeyPack] == "pack.income_boost") {
            pack = entry;
        }
    }
    ASSERT_TRUE(pack.is_object()) << shop.body;
    // The price is in cents, so 999 must appear as $9.99 on the pay page.
    EXPECT_EQ(pack[wire::kKeyPrice], 999);
    EXPECT_EQ(pack[wire::kKeyCoin], "1");  // read as one by a client that does not know packs
    const std::string goods = std::to_string(pack[wire::kKeyGoodsId].get<std::int64_t>());

    Account account = Register();
    const std::string id = std::to_string(account.userid);
    testsupport::ServerProcess& sandbox = Start({"--sandbox-payments"});
    Answer page = Get("/pay?userid=" + id + "&goodsid=" + goods + "&payment=card", &sandbox);
    EXPECT_NE(page.body.find("pack.income_boost"), std::string::npos) << page.body;
    EXPECT_NE(page.body.find("$9.99"), std::string::npos) << page.body;
    Fields purchase{{wire::kFieldUserId, id},           {wire::kFieldGoodsId, goods},
                    {wire::kFieldPayment, "card"},      {"order", OrderOf(page.body)},
                    {wire::kFieldEmail, account.email}, {wire::kFieldPassword, account.password}};
    // Nothing is queued before the payment is complete.
    Answer before = TopUps(account, 0, &sandbox);
    // Without packs the key is absent altogether, not present with an empty list, and the answer
    // looks the same as it did for coins and gems alone.
    EXPECT_FALSE(before.json.contains(wire::kKeyPacks)) << before.body;

    ASSERT_EQ(Post("/pay/complete", purchase, &sandbox).status, 200);
    ASSERT_EQ(Command({"grant", "--email", account.email, "--gems", "5"}), 0);
    // The repeat is answered with 200 as well, so the status does not show whether anything was
    // paid. The list with exactly one pack below does.
    ASSERT_EQ(Post("/pay/complete", purchase, &sandbox).status, 200);  // sent twice, paid once
    Answer first = TopUps(account, 0, &sandbox);
    ASSERT_EQ(first.Code(), wire::kSuccess) << first.body;
    EXPECT_EQ(first.json[wire::kKeyPacks], Json::array({"pack.income_boost"})) << first.body;
    EXPECT_EQ(first.json[wire::kKeyGem], 5);
    // The shop entry says "1" coin, but that figure is not paid out: the purchase adds the pack
    // only, and the 5 gems come from the grant.
    EXPECT_EQ(first.json[wire::kKeyCoin], 0);
    // Lost answer: the same again; credited: nothing more.
    EXPECT_EQ(TopUps(account, 0, &sandbox).json, first.json);
    Answer credited = TopUps(account, first.json[wire::kKeyUptime].get<std::int64_t>(), &sandbox);
    EXPECT_FALSE(credited.json.contains(wire::kKeyPacks)) << credited.body;
    EXPECT_EQ(credited.json[wire::kKeyGem], 0);
}

// Deletes an account with its right password and token, then checks from every side that it is
// gone: log-in, upload, the command line and a new registration.
TEST_P(ExchangeTest, DeletionNeedsPasswordAndTokenAndRemovesTheAccount) {
    Account account = Register();
    ASSERT_EQ(Upload(account, R"({"gone":"soon"})").Code(), wire::kSuccess);
    Answer deleted = Post(wire::kDeleteAccount.path, {{wire::kFieldEmail, account.email},
                                                      {wire::kFieldPassword, account.password},
                                                      {wire::kFieldToken, account.token}});
    ASSERT_EQ(deleted.status, 200) << deleted.body;
    EXPECT_EQ(deleted.Code(), wire::kSuccess);

    // The answers are those for an unknown address and an unknown token, so nothing shows that an
    // account once existed here.
    EXPECT_EQ(Login(account).Code(), wire::kBadCredentials);
    EXPECT_EQ(Upload(account, "{}").Code(), wire::kBadToken);
    EXPECT_NE(Command({"saves", "--email", account.email}), 0);
    // The address is free again, and the new account starts empty.
    Answer again = Post(wire::kRegister.path, {{wire::kFieldEmail, account.email},
                                               {wire::kFieldPassword, account.password},
                                               {wire::kFieldDevice, "Android"}});
    ASSERT_EQ(again.Code(), wire::kSuccess);
    RememberSecret(again.json[wire::kKeyToken].get<std::string>());
    // Registering the same address again must not bring back the old save. An empty string here
    // means the deletion removed the saves or at least cut them off from the address.
    EXPECT_EQ(Login(account).json[wire::kKeyConfig], "");
}

TEST_P(ExchangeTest, TheLastTenUploadsAreKeptAndOneCanBeRestored) {
    Account account = Register();
    for (int i = 1; i <= 12; ++i) {
        // Each save carries its own number, so the content alone tells later which upload was
        // restored.
        ASSERT_EQ(Upload(account, "{\"n\":" + std::to_string(i) + "}").Code(), wire::kSuccess);
    }
    std::string listing;
    ASSERT_EQ(Command({"saves", "--email", account.email}, &listing), 0);
    std::vector<std::string> lines;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Of twelve uploads, 1 and 2 have been dropped and 3 to 12 remain, newest first. This is an
    // assertion because the lines below are read by index.
    ASSERT_EQ(lines.size(), 10U) << listing;
    EXPECT_NE(lines[0].find("current"), std::string::npos);
    EXPECT_EQ(lines[1].find("current"), std::string::npos);

    // The third newest is upload 10.
    std::string number = lines[2].substr(0, lines[2].find(' '));
    ASSERT_EQ(Command({"restore", "--email", account.email, "--at", number}), 0);
    // The server was running during the restore, so the log-in has to read the current save from
    // the database and not from an earlier copy.
    EXPECT_EQ(FromBase64(Login(account).json[wire::kKeyConfig].get<std::string>()), R"({"n":10})");
    // A number that matches no save is refused with status 2, the same as for other unusable input
    // to the commands.
    EXPECT_EQ(Command({"restore", "--email", account.email, "--at", "999999"}), 2);
}

TEST_P(ExchangeTest, HealthAnswersWithTheRecord) {
    Answer health = Get(std::string(wire::kHealth.path));
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.Code(), wire::kSuccess);
}

// The tests above are only templates until this line gives them their values. Each runs once for
// each backend, and BackendName supplies the part of the test name that tells the two runs apart.
INSTANTIATE_TEST_SUITE_P(Backends, ExchangeTest, ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         BackendName);

}  // namespace
}  // namespace servertest
