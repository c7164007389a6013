// The operator's counters, read back through a parser of the Prometheus text format: counts from
// several threads, cumulative histogram buckets, every refusal kind and the escaping of labels.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "metrics/Metrics.h"

namespace {

using server::Metrics;
using server::RefusedBy;

// One sample line taken apart. The labels are in a map, so two series compare equal whatever order
// their labels were written in.
struct Series {
    std::string name;
    std::map<std::string, std::string> labels;
    double value = 0;
};

// A strict reader of the text format: every sample belongs to a family announced by one HELP and
// one TYPE line before it, label values are quoted with the format's escapes, and no series is
// written twice. Any departure is a test failure naming the line.
class Exposition {
  public:
    // Reads the text once from top to bottom, so a sample is checked only against the HELP and
    // TYPE lines already seen. The checks do not stop at a failure: a bad line is reported and
    // left out, and the reading goes on.
    explicit Exposition(const std::string& text) {
        EXPECT_TRUE(!text.empty() && text.back() == '\n') << "the text does not end with a line feed";
        std::istringstream lines(text);
        std::string line;
        std::set<std::string> keys;
        while (std::getline(lines, line)) {
            if (line.starts_with("# ")) {
                ReadComment(line);
                continue;
            }
            std::optional<Series> series = ReadSample(line);
            if (!series) {
                ADD_FAILURE() << "not a sample line: " << line;
                continue;
            }
            // The samples of a histogram carry a suffix, while its HELP and TYPE lines use the
            // bare name, so the lookup goes by family.
            std::string family = FamilyOf(series->name);
            EXPECT_EQ(help_.count(family), 1u) << "no HELP before " << line;
            EXPECT_EQ(types_.count(family), 1u) << "no TYPE before " << line;
            std::string key = Key(series->name, series->labels);
            EXPECT_TRUE(keys.insert(key).second) << "series written twice: " << line;
            series_.push_back(*series);
        }
    }

    const std::map<std::string, std::string>& Types() const { return types_; }

    // The value of the one series of that name and labels; NaN when there is none.
    double Value(const std::string& name, const std::map<std::string, std::string>& labels = {}) const {
        // All labels must match: asking without labels does not find a labelled series. The NaN
        // for a missing series equals no number, so an EXPECT_EQ on it fails instead of passing by
        // accident.
        for (const Series& series : series_) {
            if (series.name == name && series.labels == labels) {
                return series.value;
            }
        }
        return std::numeric_limits<double>::quiet_NaN();
    }

    // Keeps the order of the text, which Buckets and the checks on rising bounds depend on.
    std::vector<Series> All(const std::string& name) const {
        std::vector<Series> found;
        for (const Series& series : series_) {
            if (series.name == name) {
                found.push_back(series);
            }
        }
        return found;
    }

    // The buckets of one exchange's histogram in the order written, as (le, count).
    std::vector<std::pair<std::string, double>> Buckets(const std::string& exchange) const {
        std::vector<std::pair<std::string, double>> buckets;
        for (const Series& series : All("stockpot_request_duration_seconds_bucket")) {
            // A bucket without one of these labels makes at() throw, which fails the test.
            if (series.labels.at("exchange") == exchange) {
                buckets.emplace_back(series.labels.at("le"), series.value);
            }
        }
        return buckets;
    }

  private:
    // The map hands out labels sorted by name, so one series written twice with its labels in a
    // different order still gives the same key and is caught.
    static std::string Key(const std::string& name, const std::map<std::string, std::string>& labels) {
        std::string key = name;
        for (const auto& [label, value] : labels) {
            key += "|" + label + "=" + value;
        }
        return key;
    }

    // A name with a TYPE line of its own is its own family. Otherwise a histogram suffix is cut
    // off: stockpot_request_duration_seconds_bucket gives stockpot_request_duration_seconds. A
    // name that fits neither comes back unchanged, and the constructor's checks then report it.
    std::string FamilyOf(const std::string& name) const {
        if (types_.count(name) == 1) {
            return name;
        }
        for (const char* suffix : {"_bucket", "_sum", "_count"}) {
            std::string_view view(name);
            if (view.ends_with(suffix)) {
                std::string base(view.substr(0, view.size() - std::string_view(suffix).size()));
                // Only a histogram owns such suffixed series. With a counter x, a sample x_count
                // is not taken for part of x.
                if (types_.count(base) == 1 && types_.at(base) == "histogram") {
                    return base;
                }
            }
        }
        return name;
    }

    // Splits "# HELP x A test." into the keyword HELP, the name x and the rest "A test.", and
    // files it by name. Other keywords are passed over, since the format allows ordinary comments.
    void ReadComment(const std::string& line) {
        std::istringstream words(line.substr(2));
        std::string keyword;
        std::string name;
        std::string rest;
        words >> keyword >> name;
        // Skips the blanks after the name and takes the remainder with its inner spaces. If
        // nothing follows the name, `rest` stays empty, and the checks for HELP and TYPE both fail
        // on that.
        std::getline(words >> std::ws, rest);
        if (keyword == "HELP") {
            EXPECT_TRUE(help_.emplace(name, rest).second) << "HELP written twice: " << line;
            EXPECT_FALSE(rest.empty()) << "empty HELP: " << line;
        } else if (keyword == "TYPE") {
            EXPECT_TRUE(types_.emplace(name, rest).second) << "TYPE written twice: " << line;
            EXPECT_TRUE(rest == "counter" || rest == "gauge" || rest == "histogram") << line;
            // The constructor files lines as they come, so a HELP line further down is not there
            // yet and the wrong order is noticed.
            EXPECT_EQ(help_.count(name), 1u) << "TYPE before HELP: " << line;
        }
    }

    // Moves `at` along the line and gives up with nullopt at the first departure. For x{v="a\"b"}
    // 1 the name is x, the label v gets the value a"b, and after the brace and the space comes the
    // number 1.
    static std::optional<Series> ReadSample(const std::string& line) {
        Series series;
        // The name ends at a brace when there are labels and at a space when there are none;
        // position 0 would mean an empty name.
        std::size_t at = line.find_first_of("{ ");
        if (at == std::string::npos || at == 0) {
            return std::nullopt;
        }
        series.name = line.substr(0, at);
        if (line[at] == '{') {
            ++at;
            // Each round starts with `at` on the first character of a label name and ends behind
            // its value and the comma, if there is one.
            while (at < line.size() && line[at] != '}') {
                std::size_t equals = line.find("=\"", at);
                if (equals == std::string::npos) {
                    return std::nullopt;
                }
                std::string label = line.substr(at, equals - at);
                std::string value;
                // Steps over the equals sign and the opening quote to the first character of the
                // value.
                at = equals + 2;
                for (; at < line.size() && line[at] != '"'; ++at) {
                    // A backslash is taken together with the character after it, so an escaped
                    // quote does not end the value.
                    if (line[at] == '\\') {
                        if (++at == line.size()) {
                            return std::nullopt;
                        }
                        char escaped = line[at];
                        if (escaped == 'n') {
                            value += '\n';
                        } else if (escaped == '\\' || escaped == '"') {
                            value += escaped;
                        } else {
                            // The format knows three escapes in label values: for the line feed,
                            // the backslash and the quote. Any other is refused, so a wrongly
                            // escaped label cannot slip through.
                            return std::nullopt;
                        }
                    } else if (line[at] == '\n') {
                        return std::nullopt;
                    } else {
                        value += line[at];
                    }
                }
                // Reaching the end of the line here means that the closing quote is missing; a
                // failed emplace means that the label was given twice.
                if (at == line.size() || !series.labels.emplace(label, value).second) {
                    return std::nullopt;
                }
                ++at;  // the closing quote
                if (at < line.size() && line[at] == ',') {
                    ++at;
                }
            }
            if (at == line.size()) {
                return std::nullopt;
            }
            ++at;  // the closing brace
        }
        if (at >= line.size() || line[at] != ' ') {
            return std::nullopt;
        }
        std::string number = line.substr(at + 1);
        if (number == "+Inf" || number == "-Inf" || number == "NaN") {
            return std::nullopt;  // none of our counters should ever read so
        }
        std::size_t used = 0;
        // stod throws both when there is no number and when it is too large for a double; either
        // makes the line invalid.
        try {
            series.value = std::stod(number, &used);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // stod stops at the first character it cannot use. Of "1 1700" it reads one character out
        // of six, so a timestamp or other text after the value is refused.
        if (used != number.size()) {
            return std::nullopt;
        }
        return series;
    }

    // Both maps go by family name, and their keys show which families have been announced so far.
    std::map<std::string, std::string> help_;
    std::map<std::string, std::string> types_;
    std::vector<Series> series_;
};

// Cumulative: counts never fall from one bucket to the next, the last is +Inf and equals _count.
void ExpectCumulative(const Exposition& text, const std::string& exchange) {
    std::vector<std::pair<std::string, double>> buckets = text.Buckets(exchange);
    // This leaves the helper when there are no buckets, because back() below must not be called on
    // an empty list. The calling test carries on.
    ASSERT_FALSE(buckets.empty()) << exchange;
    double previousBound = 0;
    for (std::size_t i = 1; i < buckets.size(); ++i) {
        EXPECT_LE(buckets[i - 1].second, buckets[i].second) << exchange << " le=" << buckets[i].first;
        // The last bound is +Inf, which is compared as text after the loop, so it is left out of
        // the numeric check.
        if (i + 1 < buckets.size()) {
            double bound = std::stod(buckets[i].first);
            EXPECT_LT(previousBound, bound) << "bounds out of order in " << exchange;
            previousBound = bound;
        }
    }
    EXPECT_EQ(buckets.back().first, "+Inf") << exchange;
    EXPECT_EQ(buckets.back().second,
              text.Value("stockpot_request_duration_seconds_count", {{"exchange", exchange}}))
        << exchange;
}

// ExpectCumulative fails on an exchange without buckets, so running it over this list demands a
// histogram for each name, even one with no requests. An exchange missing from the list is not
// checked.
const std::vector<std::string> kExchanges{"upload", "login", "register", "topups",       "shop",   "config",
                                          "delete", "saves", "pay",      "pay_complete", "health", "other"};

// Six threads of 5000 rounds make 30000 of each event. An update lost between threads would leave
// a total short, which the exact comparisons would show.
TEST(MetricsTest, CountsFromManyThreadsAddUpInTheText) {
    Metrics metrics;
    constexpr int kThreads = 6;
    constexpr int kRounds = 5000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&metrics] {
            for (int i = 0; i < kRounds; ++i) {
                metrics.ConnectionOpened();
                metrics.CountRequest("upload", 200, 0.002);
                // Even rounds count 200 and odd ones 401, which gives 15000 of each.
                metrics.CountRequest("login", i % 2 == 0 ? 200 : 401, 0.2);
                metrics.CountRefusal(RefusedBy::kHeaderDeadline);
                metrics.CountDatabaseError();
                metrics.ConnectionClosed();
            }
            metrics.ConnectionOpened();  // each thread leaves one connection open
        });
    }
    // The text is taken only after all threads have ended, so every count is in it.
    for (std::thread& thread : threads) {
        thread.join();
    }
    Exposition text(metrics.Text());
    constexpr double kAll = kThreads * kRounds;
    EXPECT_EQ(text.Value("stockpot_requests_total", {{"exchange", "upload"}, {"status", "200"}}), kAll);
    EXPECT_EQ(text.Value("stockpot_requests_total", {{"exchange", "login"}, {"status", "200"}}), kAll / 2);
    EXPECT_EQ(text.Value("stockpot_requests_total", {{"exchange", "login"}, {"status", "401"}}), kAll / 2);
    // The three are upload 200, login 200 and login 401. Request counts appear only for pairs that
    // occurred, unlike the histograms and refusals, which are written at zero too.
    EXPECT_EQ(text.All("stockpot_requests_total").size(), 3u) << "series of requests never made";
    EXPECT_EQ(text.Value("stockpot_request_duration_seconds_count", {{"exchange", "upload"}}), kAll);
    // The sums are 60 and 6000 seconds. The tolerance covers rounding, since 0.002 and 0.2 have no
    // exact binary form, but is far smaller than a single lost request.
    EXPECT_NEAR(text.Value("stockpot_request_duration_seconds_sum", {{"exchange", "upload"}}), kAll * 0.002,
                1e-6);
    EXPECT_NEAR(text.Value("stockpot_request_duration_seconds_sum", {{"exchange", "login"}}), kAll * 0.2,
                1e-6);
    // 0.002 s lies between the bounds 0.001 and 0.0025, so the count jumps from none to all
    // between these buckets. For log-ins 0.2 s lies between 0.1 and 0.25.
    EXPECT_EQ(
        text.Value("stockpot_request_duration_seconds_bucket", {{"exchange", "upload"}, {"le", "0.001"}}), 0);
    EXPECT_EQ(
        text.Value("stockpot_request_duration_seconds_bucket", {{"exchange", "upload"}, {"le", "0.0025"}}),
        kAll);
    EXPECT_EQ(text.Value("stockpot_request_duration_seconds_bucket", {{"exchange", "login"}, {"le", "0.1"}}),
              0);
    EXPECT_EQ(text.Value("stockpot_request_duration_seconds_bucket", {{"exchange", "login"}, {"le", "0.25"}}),
              kAll);
    EXPECT_EQ(text.Value("stockpot_open_connections"), kThreads);
    EXPECT_EQ(text.Value("stockpot_refusals_total", {{"limit", "header_deadline"}}), kAll);
    EXPECT_EQ(text.Value("stockpot_database_errors_total"), kAll);
    for (const std::string& exchange : kExchanges) {
        ExpectCumulative(text, exchange);
    }

    // The whole map is compared, so a family added, renamed or given another type fails here until
    // this list is changed with it.
    std::map<std::string, std::string> types{
        {"stockpot_requests_total", "counter"},  {"stockpot_request_duration_seconds", "histogram"},
        {"stockpot_open_connections", "gauge"},  {"stockpot_refusals_total", "counter"},
        {"stockpot_hash_queue_length", "gauge"}, {"stockpot_database_errors_total", "counter"}};
    EXPECT_EQ(text.Types(), types);
}

TEST(MetricsTest, EveryScrapeWhileCountingIsConsistentInItself) {
    // Buckets and _count read at different moments would disagree under load.
    Metrics metrics;
    // Declared before the threads that refer to it; it lets them stop as soon as the scrapes are
    // done.
    std::atomic<bool> done{false};
    std::vector<std::thread> counters;
    for (int t = 0; t < 4; ++t) {
        counters.emplace_back([&metrics, &done, t] {
            for (int i = 0; i < 200000 && !done.load(); ++i) {
                // Even threads count uploads and odd ones top-ups, so two threads compete for
                // each. The durations run from 0 to 0.0199 s, which spreads them over several
                // buckets.
                metrics.CountRequest(t % 2 == 0 ? "upload" : "topups", 200, 0.0001 * (i % 200));
            }
        });
    }
    double lastCount = 0;
    // The exact counts cannot be known while the threads run, so each text is checked only against
    // itself and the one before.
    for (int scrape = 0; scrape < 50; ++scrape) {
        Exposition text(metrics.Text());
        ExpectCumulative(text, "upload");
        ExpectCumulative(text, "topups");
        double count = text.Value("stockpot_request_duration_seconds_count", {{"exchange", "upload"}});
        // Equal counts are fine, as no upload may have been counted between two scrapes.
        EXPECT_GE(count, lastCount) << "a counter went back";
        lastCount = count;
    }
    done.store(true);
    for (std::thread& thread : counters) {
        thread.join();
    }
}

// Every case counts one request in a fresh Metrics, so each bucket must read 0 below the expected
// bound and 1 from it on. For 0.7 s the buckets under 1 read 0, and 1, the larger ones and +Inf
// read 1.
TEST(MetricsTest, DurationsFallInTheFirstBucketWhoseBoundHoldsThem) {
    struct Case {
        double seconds;
        std::string le;  // the smallest bound counting it
    };
    const std::vector<Case> cases{
        {0.0, "0.001"},
        {0.001, "0.001"},  // a bound holds durations equal to it
        {0.0011, "0.0025"},
        {0.7, "1"},
        {10.0, "10"},
        {10.5, "+Inf"},
        {1e300, "+Inf"},
        {std::numeric_limits<double>::infinity(), "+Inf"},
        {-3.0, "0.001"},  // a clock stepped back counts as no time
        {std::numeric_limits<double>::quiet_NaN(), "0.001"},
    };
    for (const Case& c : cases) {
        Metrics metrics;
        metrics.CountRequest("shop", 200, c.seconds);
        Exposition text(metrics.Text());
        bool reached = false;
        for (const auto& [le, count] : text.Buckets("shop")) {
            // Once set, `reached` stays set, which works because the buckets come in rising order.
            // Bounds are compared as text, so "1" must be written just so.
            reached = reached || le == c.le;
            EXPECT_EQ(count, reached ? 1 : 0) << c.seconds << " s at le=" << le;
        }
        // If the bound were not written, the loop would simply expect 0 everywhere; this check
        // names the real cause.
        EXPECT_TRUE(reached) << "no bucket le=" << c.le;
        double sum = text.Value("stockpot_request_duration_seconds_sum", {{"exchange", "shop"}});
        // An infinite or NaN duration added as it is would spoil the sum for good, and a negative
        // one would make it fall.
        EXPECT_TRUE(std::isfinite(sum) && sum >= 0) << c.seconds << " s summed as " << sum;
    }
}

// Putting unknown exchanges and impossible statuses under "other" keeps the number of series
// bounded whatever paths clients ask for, while the totals stay complete.
TEST(MetricsTest, UnknownNamesAndOddStatusesAreCountedNotDropped) {
    Metrics metrics;
    metrics.CountRequest("/wp-login.php", 404, 0.001);
    metrics.CountRequest("", 404, 0.001);
    metrics.CountRequest("Upload", 200, 0.001);  // names are exact
    metrics.CountRequest("health", 0, 0.001);
    metrics.CountRequest("health", 1000, 0.001);
    metrics.CountRequest("health", -5, 0.001);
    metrics.CountRequest("pay_complete", 599, 0.001);
    metrics.CountRequest("pay_complete", 100, 0.001);
    Exposition text(metrics.Text());
    EXPECT_EQ(text.Value("stockpot_requests_total", {{"exchange", "other"}, {"status", "404"}}), 2);
    EXPECT_EQ(text.Value("stockpot_requests_total", {{"exchange", "other"}, {"status", "200"}}), 1);
    // The three are 0, 1000 and -5; 100 and 599 below still keep labels of their own.
    EXPECT_EQ(text.Value("stockpot_requests_total", {{"exchange", "health"}, {"status", "other"}}), 3);
    EXPECT_EQ(text.Value("stockpot_requests_total", {{"exchange", "pay_complete"}, {"status", "599"}}), 1);
    EXPECT_EQ(text.Value("stockpot_requests_total", {{"exchange", "pay_complete"}, {"status", "100"}}), 1);
    EXPECT_EQ(text.Value("stockpot_request_duration_seconds_count", {{"exchange", "other"}}), 3);
    // "Upload" with a capital went to "other", so nothing may show under the lower-case name.
    EXPECT_EQ(text.Value("stockpot_request_duration_seconds_count", {{"exchange", "upload"}}), 0);
}

TEST(MetricsTest, EveryRefusalKindIsWrittenUnderItsOwnNameZeroIncluded) {
    Metrics metrics;
    metrics.CountRefusal(RefusedBy::kBodySize);
    metrics.CountRefusal(RefusedBy::kBodySize);
    metrics.CountRefusal(RefusedBy::kMalformed);
    metrics.CountRefusal(static_cast<RefusedBy>(server::kRefusalKinds));  // no such kind: ignored
    Exposition text(metrics.Text());
    std::set<std::string> names;
    // Goes through the kinds by number, so they must run from 0 to kRefusalKinds - 1 without gaps;
    // a new kind without a name fails here.
    for (std::size_t i = 0; i < server::kRefusalKinds; ++i) {
        std::string name(server::RefusalName(static_cast<RefusedBy>(i)));
        EXPECT_NE(name, "unknown") << "refusal kind " << i << " has no name";
        EXPECT_TRUE(names.insert(name).second) << "two kinds named " << name;
        double expected = name == "body_size" ? 2 : name == "malformed" ? 1 : 0;
        EXPECT_EQ(text.Value("stockpot_refusals_total", {{"limit", name}}), expected) << name;
    }
    // An exact count also shows that the kind out of range above left no extra series behind.
    EXPECT_EQ(text.All("stockpot_refusals_total").size(), server::kRefusalKinds);
}

TEST(MetricsTest, HashQueueIsReadFromTheProbeAtEachScrape) {
    Metrics metrics;
    EXPECT_EQ(Exposition(metrics.Text()).Value("stockpot_hash_queue_length"), 0) << "without a probe";
    std::size_t queued = 7;
    // The probe refers to `queued` itself, so changing the variable below must show in the next
    // text without setting the probe again. A value remembered from the first scrape would still
    // read 7.
    metrics.SetHashQueueProbe([&queued] { return queued; });
    EXPECT_EQ(Exposition(metrics.Text()).Value("stockpot_hash_queue_length"), 7);
    queued = 3;
    EXPECT_EQ(Exposition(metrics.Text()).Value("stockpot_hash_queue_length"), 3);
    // A probe that throws must not cost the operator the whole scrape: the gauge reads 0 and the
    // text is still written.
    metrics.SetHashQueueProbe([]() -> std::size_t { throw std::runtime_error("hasher gone"); });
    EXPECT_EQ(Exposition(metrics.Text()).Value("stockpot_hash_queue_length"), 0) << "a failing probe";
    metrics.SetHashQueueProbe(nullptr);
    EXPECT_EQ(Exposition(metrics.Text()).Value("stockpot_hash_queue_length"), 0) << "a probe taken away";
}

// Each value is checked twice: against the exact escaped form, and by reading it back through
// Exposition, which must give the original.
TEST(MetricsTest, LabelValuesAreEscapedAndReadBack) {
    struct Case {
        std::string value;
        std::string written;
    };
    // The line feed matters most: written raw it would split the sample over two lines. The two
    // characters backslash and n become three, so that they read back as themselves.
    const std::vector<Case> cases{
        {"upload", "upload"},
        {R"(a"b)", R"(a\"b)"},
        {R"(back\slash)", R"(back\\slash)"},
        {"two\nlines", R"(two\nlines)"},
        {R"(\n)", R"(\\n)"},  // a backslash before an n is not a line feed
        {"", ""},
        {"caf\xc3\xa9", "caf\xc3\xa9"},  // UTF-8 passes as it is
    };
    for (const Case& c : cases) {
        std::string written = server::PrometheusLabelValue(c.value);
        EXPECT_EQ(written, c.written) << c.value;
        // The HELP and TYPE lines are needed because Exposition refuses a sample whose family was
        // not announced.
        Exposition text("# HELP x A test.\n# TYPE x gauge\nx{v=\"" + written + "\"} 1\n");
        EXPECT_EQ(text.Value("x", {{"v", c.value}}), 1) << "does not read back: " << written;
    }
}

}  // namespace
