#include "engine/ui/TextWrap.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::ui {

namespace {

struct Word {
    std::string_view text;
    float width = 0.0f;
};

// The words of one paragraph, split at runs of spaces.
std::vector<Word> Words(std::string_view paragraph, const TextWrap::Measure& measure) {
    std::vector<Word> words;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        const std::size_t start = paragraph.find_first_not_of(' ', at);
        if (start == std::string_view::npos) {
            break;
        }
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) {
            end = paragraph.size();
        }
        const std::string_view word = paragraph.substr(start, end - start);
        words.push_back({word, measure(word)});
        at = end;
    }
    return words;
}

// Where the greedy fill at `width` starts each line: a line takes words while they fit, and a
// word that fits no line takes one of its own.
std::vector<std::size_t> LineStarts(const std::vector<Word>& words, float space, float width) {
    std::vector<std::size_t> starts;
    float line = 0.0f;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (starts.empty() || line + space + words[i].width > width) {
            starts.push_back(i);
            line = words[i].width;
        } else {
            line += space + words[i].width;
        }
    }
    return starts;
}

}  // namespace

TextWrap::Result TextWrap::Wrap(std::string_view text, float width, const Measure& measure) {
    Result result;
    const float space = measure(" ");
    std::size_t at = 0;
    while (true) {
        std::size_t end = text.find('\n', at);
        const bool last = end == std::string_view::npos;
        if (last) {
            end = text.size();
        }
        const std::string_view paragraph = text.substr(at, end - at);
        if (result.lines > 0) {
            result.text += '\n';
        }

        const float whole = measure(paragraph);
        if (width <= 0.0f || whole <= width) {
            // A paragraph that fits stands as written.
            result.text += paragraph;
            result.width = std::max(result.width, whole);
            ++result.lines;
        } else {
            const std::vector<Word> words = Words(paragraph, measure);
            float widest = 0.0f;
            for (const Word& w : words) {
                widest = std::max(widest, w.width);
            }
            // The narrowest width that keeps the line count of the fill at the full width: the
            // line count only falls as the width grows, so it is found by halving the range.
            const std::size_t count = LineStarts(words, space, width).size();
            float low = std::min(widest, width);
            float high = width;
            if (LineStarts(words, space, low).size() == count) {
                high = low;
            }
            for (int step = 0; step < 24 && high - low > 0.25f; ++step) {
                const float mid = (low + high) * 0.5f;
                (LineStarts(words, space, mid).size() == count ? high : low) = mid;
            }
            const std::vector<std::size_t> starts = LineStarts(words, space, high);
            for (std::size_t l = 0; l < starts.size(); ++l) {
                const std::size_t stop = l + 1 < starts.size() ? starts[l + 1] : words.size();
                float line = 0.0f;
                for (std::size_t i = starts[l]; i < stop; ++i) {
                    if (i > starts[l]) {
                        result.text += ' ';
                        line += space;
                    }
                    result.text += words[i].text;
                    line += words[i].width;
                }
                if (l + 1 < starts.size()) {
                    result.text += '\n';
                }
                result.width = std::max(result.width, line);
            }
            result.lines += static_cast<int>(std::max<std::size_t>(starts.size(), 1));
        }
        if (last) {
            break;
        }
        at = end + 1;
    }
    return result;
}

}  // namespace engine::ui
