#include "scene/DesignSession.h"

#include <algorithm>
#include <cstring>

#include "imglib/ImageDataItem.h"
#include "imglib/MaskedImageList.h"
#include "imglib/RoScene.h"
#include "platform/graphics/Picture.h"

namespace scene {

namespace {

bool SamePixels(const TBitmap& a, const TBitmap& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           (a.PixelCount() == 0 ||
            std::memcmp(a.Pixels(), b.Pixels(), a.PixelCount() * sizeof(std::uint32_t)) == 0);
}

// What a choice does to the picture, as far as replaying needs it: whether it draws at all,
// and the part of the mask, from its top-left corner, that the texture covers.
struct Footprint {
    bool drawsNothing = false;  // no mask, or an empty one
    int coverWidth = 0;
    int coverHeight = 0;
};

Footprint FootprintOf(TRoScene& scene, int layer, int row) {
    const TMaskedImageList& list = scene.GetLayer(layer);
    const TBitmap* mask = list.Mask() != nullptr ? list.Mask()->GetBitmap() : nullptr;
    Footprint f;
    if (mask == nullptr || mask->Empty()) {
        f.drawsNothing = true;
        return f;
    }
    const TBitmap* texture = list.GetTexture(row).GetBitmap();
    if (texture != nullptr) {
        f.coverWidth = std::min(texture->Width(), mask->Width());
        f.coverHeight = std::min(texture->Height(), mask->Height());
    }
    return f;
}

}  // namespace

DesignSession::DesignSession(TRoScene& scene, const TBitmap& base)
    : scene_(scene), base_(base), current_(scene.Count()) {
    Shown().Assign(&base_);
}

TBitmap& DesignSession::Shown() const {
    return scene_.Target()->Bitmap();
}

void DesignSession::Choose(int layer, int row) {
    EndCompare();
    TBitmap& shown = Shown();
    // Choosing the chosen row again changes the design in nothing; only the picture can
    // tell whether it was a step.
    const bool sameDesign = current_.Choice(layer) == row;
    std::unique_ptr<TBitmap> before;
    if (sameDesign) {
        before = std::make_unique<TBitmap>();
        before->Assign(&shown);
    }
    scene_.ApplyTexture(scene_.GetLayer(layer), row);
    if (before && SamePixels(*before, shown)) {
        return;
    }
    current_.Choose(layer, row);
    inForce_.emplace_back(layer, row);
    Record({Step::Kind::kChoose, layer, row});
}

void DesignSession::ResetAll() {
    EndCompare();
    if (inForce_.empty()) {
        Shown().Assign(&base_);
        return;
    }
    const Step step{Step::Kind::kResetAll, 0, 0};
    Apply(step, inForce_);
    Replay(inForce_);
    Record(step);
}

void DesignSession::ResetSurface(int layer) {
    EndCompare();
    if (!current_.Choice(layer)) {
        return;
    }
    const Step step{Step::Kind::kResetSurface, layer, 0};
    Apply(step, inForce_);
    Replay(inForce_);
    Record(step);
}

void DesignSession::ShowDesign(const Design& design) {
    const Step step{Step::Kind::kShowDesign, 0, 0, design};
    std::vector<Choice> choices;
    Apply(step, choices);
    for (const auto& [layer, row] : choices) {
        scene_.GetLayer(layer).GetTexture(row);  // the scene's error for a row it lacks
    }
    EndCompare();
    if (design == current_ && choices == inForce_) {
        return;
    }
    inForce_ = std::move(choices);
    Replay(inForce_);
    Record(step);
}

bool DesignSession::Undo() {
    if (!CanUndo()) {
        return false;
    }
    EndCompare();
    --done_;
    inForce_ = ChoicesInForce();
    Replay(inForce_);
    return true;
}

bool DesignSession::Redo() {
    if (!CanRedo()) {
        return false;
    }
    EndCompare();
    ++done_;
    inForce_ = ChoicesInForce();
    Replay(inForce_);
    return true;
}

bool DesignSession::BeginCompare() {
    if (compared_) {
        return false;
    }
    compared_ = std::make_unique<TBitmap>();
    compared_->Assign(&Shown());
    Shown().Assign(&base_);
    return true;
}

void DesignSession::EndCompare() {
    if (compared_) {
        Shown().Assign(compared_.get());
        compared_.reset();
    }
}

const TBitmap& DesignSession::DesignPicture() const {
    return compared_ ? *compared_ : Shown();
}

void DesignSession::Record(const Step& step) {
    log_.resize(done_);
    log_.push_back(step);
    done_ = log_.size();
}

std::vector<DesignSession::Choice> DesignSession::ChoicesInForce() const {
    std::vector<Choice> choices;
    for (std::size_t i = 0; i < done_; ++i) {
        Apply(log_[i], choices);
    }
    return choices;
}

void DesignSession::Apply(const Step& step, std::vector<Choice>& choices) {
    switch (step.kind) {
        case Step::Kind::kChoose:
            choices.emplace_back(step.layer, step.row);
            break;
        case Step::Kind::kResetAll:
            choices.clear();
            break;
        case Step::Kind::kResetSurface:
            std::erase_if(choices, [&step](const Choice& c) { return c.first == step.layer; });
            break;
        case Step::Kind::kShowDesign:
            choices.clear();
            for (int layer = 0; layer < step.shown.LayerCount(); ++layer) {
                if (const std::optional<int> row = step.shown.Choice(layer)) {
                    choices.emplace_back(layer, *row);
                }
            }
            break;
    }
}

// A choice leaves no trace in the picture when a later choice on its layer covers no more of
// the mask than it did. Per pixel and bit, a composition either keeps the bit (mask bit 1
// where the texture covers the pixel) or sets it (to the texture's bit where the mask bit is
// 0, to the mask's where the texture does not cover the pixel), so the picture's bit is what
// the last choice that set it set. The later choice, with the same mask, sets every bit the
// earlier one set: where the mask bit is 0 always, and where the earlier texture did not
// cover the pixel because the later one does not either. What lies between them on other
// layers does not matter. A mask that draws nothing leaves nothing either.
std::vector<DesignSession::Choice> DesignSession::Traced(const std::vector<Choice>& choices) {
    std::vector<Footprint> footprints;
    footprints.reserve(choices.size());
    for (const auto& [layer, row] : choices) {
        footprints.push_back(FootprintOf(scene_, layer, row));
    }
    std::vector<Choice> traced;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const Footprint& earlier = footprints[i];
        bool covered = earlier.drawsNothing;
        for (std::size_t j = i + 1; j < choices.size() && !covered; ++j) {
            const Footprint& later = footprints[j];
            covered = choices[j].first == choices[i].first &&
                      later.coverWidth <= earlier.coverWidth &&
                      later.coverHeight <= earlier.coverHeight;
        }
        if (!covered) {
            traced.push_back(choices[i]);
        }
    }
    return traced;
}

void DesignSession::Replay(const std::vector<Choice>& choices) {
    Shown().Assign(&base_);
    current_.Reset();
    for (const auto& [layer, row] : choices) {
        current_.Choose(layer, row);
    }
    for (const auto& [layer, row] : Traced(choices)) {
        scene_.ApplyTexture(scene_.GetLayer(layer), row);
    }
}

}  // namespace scene
