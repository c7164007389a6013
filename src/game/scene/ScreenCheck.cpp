#include "game/scene/ScreenCheck.h"

#include <algorithm>
#include <cstddef>

#include "engine/anim/Skeleton.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    // Overlaps by more than a pixel each way: touching edges and anti-aliased rims do not count.
    bool Overlaps(const Box& o) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > 1.0f &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > 1.0f;
    }
    bool Covers(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
    Box Cut(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

Box BoxOf(const engine::Object& o) {
    const engine::Vector2 tl = o.transform().TopLeft();
    const engine::Vector2 s = o.transform().ScaledSize();
    const float x0 = std::min(tl.x, tl.x + s.x);
    const float y0 = std::min(tl.y, tl.y + s.y);
    return {x0, y0, x0 + std::abs(s.x), y0 + std::abs(s.y)};
}

// Advance widths of the sans-serif face, in ems, by letter shape; bold runs wider.
float Advance(unsigned char c) {
    if (c == ' ') {
        return 0.32f;
    }
    if (c >= 0x80) {
        return 0.3f;  // a part of a multi-byte letter; the parts together about one wide letter
    }
    switch (c) {
        case 'i':
        case 'l':
        case 'j':
        case 'I':
        case '.':
        case ',':
        case ':':
        case ';':
        case '!':
        case '\'':
        case '|':
            return 0.3f;
        case 'f':
        case 't':
        case 'r':
        case '(':
        case ')':
        case '-':
        case '/':
            return 0.42f;
        case 'm':
        case 'w':
        case 'M':
        case 'W':
        case '%':
            return 0.95f;
        default:
            break;
    }
    if (c >= 'A' && c <= 'Z') {
        return 0.72f;
    }
    return 0.62f;
}

constexpr float kLineHeight = 1.17f;  // the face's line spacing, in ems
constexpr float kBoldWidth = 1.1f;

struct Drawn {
    const engine::Object* object = nullptr;
    const engine::ui::Text* text = nullptr;
    Box ink;
    Box clip;
    std::size_t order = 0;
};

struct Walk {
    std::vector<Drawn> texts;
    std::vector<Drawn> figures;
    std::vector<Drawn> buttons;
    std::vector<Drawn> blockers;  // panels that take taps, hiding what is drawn before them
    std::vector<ScreenCheck::Finding> findings;
    std::size_t order = 0;
};

bool IsAncestor(const engine::Object& a, const engine::Object& of) {
    for (const engine::Object* p = &of; p != nullptr; p = p->Parent()) {
        if (p == &a) {
            return true;
        }
    }
    return false;
}

void Visit(const engine::Object& o, Box clip, Walk& walk) {
    if (!o.activeInHierarchy() || o.Destroyed()) {
        return;
    }
    const Box box = BoxOf(o);
    bool clips = false;
    for (const auto& c : o.Components()) {
        clips = clips || c->ClipsChildren();
        const std::size_t order = walk.order++;
        if (const auto* text = dynamic_cast<const engine::ui::Text*>(c.get())) {
            if (text->text.empty() || text->color.a <= 0.05f) {
                continue;
            }
            const float scale = std::abs(o.transform().Scale().y);
            const float width = box.x1 - box.x0;
            const ScreenCheck::Extent e =
                ScreenCheck::Measure(text->text, text->fontSize * scale, text->bold, width);
            float x0 = box.x0 + (width - e.size.x) * 0.5f;
            if (text->align == engine::ui::TextAlign::Left) {
                x0 = box.x0;
            } else if (text->align == engine::ui::TextAlign::Right) {
                x0 = box.x1 - e.size.x;
            }
            const float y0 = (box.y0 + box.y1 - e.size.y) * 0.5f;
            const Box ink{x0, y0, x0 + e.size.x, y0 + e.size.y};
            if (ink.Cut(clip).Empty()) {
                continue;
            }
            walk.texts.push_back({&o, text, ink.Cut(clip), clip, order});
            if (e.widestWord > width + 1.0f || e.size.y > (box.y1 - box.y0) + 2.0f) {
                walk.findings.push_back(
                    {ScreenCheck::Kind::DoesNotFit, text->text, ScreenCheck::Path(o), {}});
            }
        } else if (dynamic_cast<const engine::Skeleton*>(c.get()) != nullptr) {
            walk.figures.push_back({&o, nullptr, box.Cut(clip), clip, order});
        } else if (dynamic_cast<const engine::ui::Button*>(c.get()) != nullptr) {
            // A tap area that draws nothing (a station's floor) is no button a player sees.
            const auto* face = o.GetComponent<engine::ui::Picture>();
            if (face != nullptr && face->color.a > 0.05f) {
                walk.buttons.push_back({&o, nullptr, box.Cut(clip), clip, order});
            }
        } else if (const auto* picture = dynamic_cast<const engine::ui::Picture*>(c.get())) {
            if (picture->raycastTarget && picture->color.a >= 0.5f) {
                walk.blockers.push_back({&o, nullptr, box.Cut(clip), clip, order});
            }
        }
    }
    const Box inner = clips ? clip.Cut(box) : clip;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        Visit(o.Child(i), inner, walk);
    }
}

}  // namespace

ScreenCheck::Extent ScreenCheck::Measure(const std::string& text, float fontSize, bool bold,
                                         float wrapWidth) {
    const float k = fontSize * (bold ? kBoldWidth : 1.0f);
    Extent e;
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        // Greedy wrap of one paragraph at spaces, as the renderer wraps.
        float line = 0.0f;
        float word = 0.0f;
        float space = 0.0f;
        int paragraphLines = 1;
        auto endWord = [&] {
            e.widestWord = std::max(e.widestWord, word);
            if (line > 0.0f && wrapWidth > 0.0f && line + space + word > wrapWidth) {
                e.size.x = std::max(e.size.x, line);
                ++paragraphLines;
                line = word;
            } else {
                line += (line > 0.0f ? space : 0.0f) + word;
            }
            word = 0.0f;
        };
        for (std::size_t i = start; i < end; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == ' ') {
                endWord();
                space = Advance(' ') * k;
            } else {
                word += Advance(c) * k;
            }
        }
        endWord();
        e.size.x = std::max(e.size.x, line);
        lines += paragraphLines;
        start = end + 1;
    }
    e.size.y = static_cast<float>(lines) * kLineHeight * fontSize;
    return e;
}

std::vector<ScreenCheck::Finding> ScreenCheck::Run(const engine::Object& root) {
    Walk walk;
    Visit(root, {-1e6f, -1e6f, 1e6f, 1e6f}, walk);
    auto hidden = [&](const Drawn& t) {
        return std::any_of(walk.blockers.begin(), walk.blockers.end(), [&](const Drawn& b) {
            return b.order > t.order && !IsAncestor(*b.object, *t.object) && b.ink.Covers(t.ink);
        });
    };
    std::vector<const Drawn*> shown;
    for (const Drawn& t : walk.texts) {
        if (!hidden(t)) {
            shown.push_back(&t);
        }
    }
    std::vector<Finding> findings;
    for (const Finding& f : walk.findings) {
        const bool visible = std::any_of(shown.begin(), shown.end(),
                                         [&](const Drawn* t) { return Path(*t->object) == f.where; });
        if (visible) {
            findings.push_back(f);
        }
    }
    // Something drawn over a text hides a part of it only if no panel between the two hides the text.
    auto between = [&](const Drawn& below, std::size_t above) {
        return std::any_of(walk.blockers.begin(), walk.blockers.end(), [&](const Drawn& b) {
            return b.order > below.order && b.order < above && !IsAncestor(*b.object, *below.object) &&
                   b.ink.Covers(below.ink);
        });
    };
    for (const Drawn* t : shown) {
        for (const Drawn& f : walk.figures) {
            if (f.order > t->order && f.ink.Overlaps(t->ink) && !between(*t, f.order)) {
                findings.push_back({Kind::CoveredByFigure, t->text->text, Path(*t->object), Path(*f.object)});
            }
        }
        for (const Drawn* u : shown) {
            if (u->order > t->order && u->ink.Overlaps(t->ink) && !between(*t, u->order)) {
                findings.push_back({Kind::CoveredByText, t->text->text, Path(*t->object), Path(*u->object)});
            }
        }
        // A button is a trouble on either side: drawn over a text it hides it, under one the text
        // hides what the button says and takes the eye off where to tap.
        for (const Drawn& b : walk.buttons) {
            const bool clear = b.order > t->order ? between(*t, b.order) : between(b, t->order);
            if (!IsAncestor(*b.object, *t->object) && b.ink.Overlaps(t->ink) && !clear) {
                findings.push_back({Kind::CoveredByButton, t->text->text, Path(*t->object), Path(*b.object)});
            }
        }
    }
    return findings;
}

std::string ScreenCheck::Path(const engine::Object& object) {
    std::string path = object.name();
    for (const engine::Object* p = object.Parent(); p != nullptr && p->Parent() != nullptr; p = p->Parent()) {
        path = p->name() + "/" + path;
    }
    return path;
}

std::string ScreenCheck::Describe(const Finding& f) {
    switch (f.kind) {
        case Kind::CoveredByFigure:
            return "\"" + f.text + "\" (" + f.where + ") is covered by the figure " + f.by;
        case Kind::CoveredByText:
            return "\"" + f.text + "\" (" + f.where + ") is covered by the text " + f.by;
        case Kind::CoveredByButton:
            return "\"" + f.text + "\" (" + f.where + ") is covered by the button " + f.by;
        case Kind::DoesNotFit:
            break;
    }
    return "\"" + f.text + "\" (" + f.where + ") does not fit its box";
}

}  // namespace game
