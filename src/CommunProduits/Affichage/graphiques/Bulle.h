#pragma once
// The hint of the custom-drawn controls: the text depends on the point under the cursor.
#include <QString>
#include <cstdint>
#include <functional>

class QEvent;
class QWidget;

// Answers a hint request with the text for its point (none when empty), hidden after the
// delay; false for any other event, which the caller handles as usual.
bool TraiterBulle(QWidget* AControle, QEvent* AEvent, int32_t ADelaiMasquageMs,
                  const std::function<QString(int32_t AX, int32_t AY)>& ATexte);
