#pragma once

namespace kit {
class RadioController;
}

namespace bglobby {

// A row of radio labels (the stake radios, the details switch) laid out for a width that its
// labels may outgrow in a language with longer words: the scale that keeps it inside.
class WidthFit {
public:
    WidthFit() = delete;

    // Text drawn small runs a little wider than at its design size: a row that outgrows its width
    // is kept this much inside it.
    static constexpr double MARGIN = 0.95;

    // 1 while the labels with their gaps fit the width, else the factor that brings them inside.
    static double factor(const kit::RadioController& row, double gap, double width);
};

}  // namespace bglobby
