#include "game/scene/ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/anim/Skeleton.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"
#include "game/scene/SpriteLooks.h"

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
    float Area() const { return Empty() ? 0.0f : (x1 - x0) * (y1 - y0); }
    ScreenCheck::Rect AsRect() const { return {x0, y0, x1, y1}; }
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
// A picture that covers this much of what is under it (its art times its tint) hides it.
constexpr float kBackingCover = 0.85f;

struct Drawn {
    const engine::Object* object = nullptr;
    const engine::ui::Text* text = nullptr;
    const engine::ui::Picture* picture = nullptr;
    const sprites::Look* look = nullptr;  // a picture's art; null for a plain rectangle
    Box ink;
    Box clip;
    std::size_t order = 0;
};

struct Walk {
    std::vector<Drawn> texts;
    std::vector<Drawn> figures;
    std::vector<Drawn> buttons;
    std::vector<Drawn> pictures;  // every drawn picture, in drawing order
    std::vector<Drawn> blockers;  // panels that take taps, hiding what is drawn before them
    std::vector<ScreenCheck::Finding> findings;
    std::size_t order = 0;
};

const sprites::Look* LookOf(const std::string& sprite) {
    for (const sprites::Look& look : sprites::kLooks) {
        if (look.sprite == sprite) {
            return &look;
        }
    }
    return nullptr;
}

bool IsArt(const Drawn& d, sprites::Art art) {
    return d.look != nullptr && d.look->art == art;
}

// The colour a picture lays over what is under it, and how much of it: its art's mean colour
// times its tint (a plain rectangle: its colour), as much as its art, its tint and its fill cover.
engine::Color Layer(const Drawn& d) {
    const engine::ui::Picture& p = *d.picture;
    engine::Color c = p.color;
    if (d.look != nullptr) {
        c.r *= d.look->color.r;
        c.g *= d.look->color.g;
        c.b *= d.look->color.b;
        c.a *= d.look->cover;
    }
    if (p.fillMethod != engine::ui::FillMethod::None) {
        c.a *= std::clamp(p.fillAmount, 0.0f, 1.0f);
    }
    return c;
}

engine::Color Over(engine::Color under, engine::Color top) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {under.r + (top.r - under.r) * a, under.g + (top.g - under.g) * a, under.b + (top.b - under.b) * a,
            1.0f};
}

ScreenCheck::Finding Make(ScreenCheck::Kind kind, std::string text, const engine::Object& where,
                          std::string by, const Box& box,
                          ScreenCheck::Widget widget = ScreenCheck::Widget::Text) {
    ScreenCheck::Finding f;
    f.kind = kind;
    f.text = std::move(text);
    f.where = ScreenCheck::Path(where);
    f.by = std::move(by);
    f.widget = widget;
    f.box = box.AsRect();
    return f;
}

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
            if (text->text().empty() || text->color.a <= 0.05f) {
                continue;
            }
            const float scale = std::abs(o.transform().Scale().y);
            const float width = box.x1 - box.x0;
            const ScreenCheck::Extent e =
                ScreenCheck::Measure(text->text(), text->fontSize * scale, text->bold, width);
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
            walk.texts.push_back({&o, text, nullptr, nullptr, ink.Cut(clip), clip, order});
            if (e.widestWord > width + 1.0f || e.size.y > (box.y1 - box.y0) + 2.0f) {
                walk.findings.push_back(
                    Make(ScreenCheck::Kind::DoesNotFit, text->text(), o, {}, ink.Cut(clip)));
            }
        } else if (dynamic_cast<const engine::Skeleton*>(c.get()) != nullptr) {
            walk.figures.push_back({&o, nullptr, nullptr, nullptr, box.Cut(clip), clip, order});
        } else if (dynamic_cast<const engine::ui::Button*>(c.get()) != nullptr) {
            // A tap area that draws nothing (a station's floor) is no button a player sees.
            const auto* face = o.GetComponent<engine::ui::Picture>();
            if (face != nullptr && face->color.a > 0.05f) {
                walk.buttons.push_back({&o, nullptr, face, LookOf(face->sprite), box.Cut(clip), clip, order});
            }
        } else if (const auto* picture = dynamic_cast<const engine::ui::Picture*>(c.get())) {
            const Drawn d{&o, nullptr, picture, LookOf(picture->sprite), box.Cut(clip), clip, order};
            if (picture->color.a > 0.05f && !d.ink.Empty()) {
                walk.pictures.push_back(d);
            }
            if (picture->raycastTarget && picture->color.a >= 0.5f) {
                walk.blockers.push_back(d);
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
    const auto width = [k](std::string_view run) {
        float w = 0.0f;
        for (const char c : run) {
            w += Advance(static_cast<unsigned char>(c)) * k;
        }
        return w;
    };
    // The lines break where the renderer breaks them, measured with the letter widths above.
    const engine::ui::TextWrap::Result wrapped = engine::ui::TextWrap::Wrap(text, wrapWidth, width);
    Extent e;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        e.widestWord = std::max(e.widestWord, width(std::string_view(text).substr(start, end - start)));
        start = end + 1;
    }
    e.size = {wrapped.width, static_cast<float>(std::max(wrapped.lines, 1)) * kLineHeight * fontSize};
    return e;
}

float ScreenCheck::Contrast(engine::Color a, engine::Color b) {
    auto luminance = [](engine::Color c) {
        auto channel = [](float v) {
            v = std::clamp(v, 0.0f, 1.0f);
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const float la = luminance(a);
    const float lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

ScreenCheck::Report ScreenCheck::Inspect(const engine::Object& root) {
    Walk walk;
    Visit(root, {-1e6f, -1e6f, 1e6f, 1e6f}, walk);
    // A panel that takes taps, drawn after something and over the whole of it, hides it.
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
    Report report;
    for (const Drawn* t : shown) {
        report.texts.push_back(t->ink.AsRect());
    }
    std::vector<Finding>& findings = report.findings;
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
    auto textFinding = [](Kind kind, const Drawn& t, const engine::Object& by) {
        return Make(kind, t.text->text(), *t.object, Path(by), t.ink);
    };
    // The signs a player reads, less those hidden by a panel; a button's own face is the button's.
    std::vector<const Drawn*> signs;
    for (const Drawn& p : walk.pictures) {
        if (IsArt(p, sprites::Art::Sign) && p.object->GetComponent<engine::ui::Button>() == nullptr &&
            !hidden(p)) {
            signs.push_back(&p);
        }
    }
    // A text drawn over something on a backing of its own (a badge, a disc, a toast's strip) that
    // holds its whole lettering and hides what is under it is clear of what is under it.
    auto backed = [&](const Drawn& under, const Drawn& text) {
        return std::any_of(walk.pictures.begin(), walk.pictures.end(), [&](const Drawn& b) {
            return b.order > under.order && b.order < text.order && b.ink.Covers(text.ink) &&
                   Layer(b).a >= kBackingCover && !IsAncestor(*b.object, *under.object);
        });
    };
    for (const Drawn* t : shown) {
        for (const Drawn& f : walk.figures) {
            if (f.order > t->order && f.ink.Overlaps(t->ink) && !between(*t, f.order)) {
                findings.push_back(textFinding(Kind::CoveredByFigure, *t, *f.object));
            }
        }
        for (const Drawn* u : shown) {
            if (u->order > t->order && u->ink.Overlaps(t->ink) && !between(*t, u->order)) {
                findings.push_back(textFinding(Kind::CoveredByText, *t, *u->object));
            }
        }
        // A button is a trouble on either side: drawn over a text it hides it, under one the text
        // hides what the button says and takes the eye off where to tap.
        for (const Drawn& b : walk.buttons) {
            const bool clear =
                b.order > t->order ? between(*t, b.order) : (between(b, t->order) || backed(b, *t));
            if (!IsAncestor(*b.object, *t->object) && b.ink.Overlaps(t->ink) && !clear) {
                findings.push_back(textFinding(Kind::CoveredByButton, *t, *b.object));
            }
        }
        // A sign is a trouble on either side too, unless it is the text's backing: it holds the
        // whole lettering, or the text stands in it.
        for (const Drawn* p : signs) {
            const bool clear =
                p->order > t->order ? between(*t, p->order) : (between(*p, t->order) || backed(*p, *t));
            if (!IsAncestor(*p->object, *t->object) && p->ink.Overlaps(t->ink) && !p->ink.Covers(t->ink) &&
                !clear) {
                findings.push_back(textFinding(Kind::TouchesPicture, *t, *p->object));
            }
        }
    }
    // Buttons and signs under a figure, but for a station's furniture.
    for (const Drawn& b : walk.buttons) {
        if (IsArt(b, sprites::Art::Furniture) || hidden(b)) {
            continue;
        }
        for (const Drawn& f : walk.figures) {
            if (f.order > b.order && f.ink.Overlaps(b.ink) && !between(b, f.order)) {
                const auto* label = b.object->Find("label");
                const auto* text = label != nullptr ? label->GetComponent<engine::ui::Text>() : nullptr;
                findings.push_back(Make(Kind::CoveredByFigure,
                                        text != nullptr ? text->text() : b.picture->sprite, *b.object,
                                        Path(*f.object), b.ink, Widget::Button));
            }
        }
    }
    for (const Drawn* p : signs) {
        for (const Drawn& f : walk.figures) {
            if (f.order > p->order && f.ink.Overlaps(p->ink) && !between(*p, f.order)) {
                findings.push_back(Make(Kind::CoveredByFigure, p->picture->sprite, *p->object,
                                        Path(*f.object), p->ink, Widget::Picture));
            }
        }
    }
    // Contrast: against the pictures under the most of a text's lettering, laid over the black
    // the screen starts from, or against its rim.
    for (const Drawn* t : shown) {
        engine::Color back{0.0f, 0.0f, 0.0f, 1.0f};
        std::string by;
        for (const Drawn& p : walk.pictures) {
            if (p.order > t->order) {
                break;
            }
            if (p.ink.Cut(t->ink).Area() * 2.0f < t->ink.Area()) {
                continue;
            }
            const engine::Color layer = Layer(p);
            back = Over(back, layer);
            if (layer.a >= 0.5f) {
                by = Path(*p.object);
            }
        }
        const engine::Color ink = Over(back, t->text->color);
        float ratio = Contrast(ink, back);
        const auto* rim = t->object->GetComponent<engine::ui::Outline>();
        // A rim of another colour shows the letters against itself; one of their own colour
        // only makes them bolder.
        if (rim != nullptr && rim->width >= 1.0f && rim->effectColor.a >= 0.5f) {
            const float onRim = Contrast(ink, Over(back, rim->effectColor));
            if (onRim > ratio) {
                ratio = onRim;
                by = "its rim";
            }
        }
        if (ratio < kMinContrast) {
            Finding f =
                Make(Kind::LowContrast, t->text->text(), *t->object, by.empty() ? "the screen" : by, t->ink);
            f.contrast = ratio;
            findings.push_back(f);
        }
    }
    return report;
}

std::string ScreenCheck::Path(const engine::Object& object) {
    std::string path = object.name();
    for (const engine::Object* p = object.Parent(); p != nullptr && p->Parent() != nullptr; p = p->Parent()) {
        path = p->name() + "/" + path;
    }
    return path;
}

std::string ScreenCheck::Describe(const Finding& f) {
    std::string what = "\"" + f.text + "\" (" + f.where + ")";
    if (f.widget == Widget::Picture) {
        what = "the picture " + f.text + " (" + f.where + ")";
    } else if (f.widget == Widget::Button) {
        what = "the button \"" + f.text + "\" (" + f.where + ")";
    }
    switch (f.kind) {
        case Kind::CoveredByFigure:
            return what + " is covered by the figure " + f.by;
        case Kind::CoveredByText:
            return what + " is covered by the text " + f.by;
        case Kind::CoveredByButton:
            return what + " is covered by the button " + f.by;
        case Kind::TouchesPicture:
            return what + " touches the picture " + f.by;
        case Kind::LowContrast: {
            char ratio[16];
            std::snprintf(ratio, sizeof ratio, "%.1f", static_cast<double>(f.contrast));
            return what + " has a contrast of " + ratio + ":1 against " + f.by;
        }
        case Kind::DoesNotFit:
            break;
    }
    return what + " does not fit its box";
}

}  // namespace game
