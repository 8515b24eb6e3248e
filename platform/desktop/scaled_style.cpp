/*
 * Wraps a base style so that every pixel metric it reports is multiplied by a whole factor.
 */
#include "platform/desktop/scaled_style.h"

#include <QProxyStyle>

namespace {

class ScaledStyle final : public QProxyStyle {
 public:
  ScaledStyle(QStyle* base, int factor) : QProxyStyle(base), factor_(factor) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    return QProxyStyle::pixelMetric(metric, option, widget) * factor_;
  }

 private:
  int factor_;
};

}  // namespace

QStyle* Scaled_Style(QStyle* base, int factor) {
  // A factor of 1 or less returns base unwrapped.
  return factor > 1 ? new ScaledStyle(base, factor) : base;
}
