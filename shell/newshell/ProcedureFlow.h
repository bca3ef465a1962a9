#pragma once
// The row of numbered step circles above the registration wizard's steps: bars before, between and
// after the circles, the current step and the bars touching it in the active colours, centred on the
// picture whatever the number of steps.

#include <QImage>
#include <QStringList>

namespace kwo::shell {

class TProcedureFlow {
  public:
    TProcedureFlow(int steps, QStringList captions);

    static constexpr int kLeadLength = 50;
    static constexpr int kStepGap = 100;
    static constexpr int kBarThickness = 6;
    static constexpr int kOuterRadius = 30;
    static constexpr int kInnerRadius = 25;
    static QColor ActiveLineColor() { return {255, 232, 207}; }
    static QColor LineColor() { return {207, 207, 207}; }
    static QColor ActiveStepColor() { return {255, 132, 0}; }
    static QColor StepColor() { return {225, 225, 225}; }

    // The x of the lead-in bar for a picture `width` wide.
    double StartX(int width) const;
    // Draws the flow with the 1-based `step` current (0 counts as 1, beyond the count as the last).
    void LocateFlow(QImage& image, int step) const;

  private:
    int steps_;
    QStringList captions_;
};

}  // namespace kwo::shell
