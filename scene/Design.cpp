/*
 * Keeps an optional finish row for each layer, none at first and after a reset; single layers go
 * through a checked lookup, so an index out of range, even negative, throws std::out_of_range.
 */
#include "scene/Design.h"

#include <stdexcept>

namespace scene {

Design::Design(int layerCount) : choices_(static_cast<std::size_t>(layerCount)) {}

std::optional<int> Design::Choice(int layer) const {
    return choices_.at(static_cast<std::size_t>(layer));
}

void Design::Choose(int layer, int row) {
    At(layer) = row;
}

void Design::Reset() {
    for (std::optional<int>& choice : choices_) {
        choice.reset();
    }
}

void Design::ResetLayer(int layer) {
    At(layer).reset();
}

std::optional<int>& Design::At(int layer) {
    return choices_.at(static_cast<std::size_t>(layer));
}

}  // namespace scene
