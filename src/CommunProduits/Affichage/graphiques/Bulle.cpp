/*
 * Shows or hides a control's tooltip, with the text its callback returns for the hovered point.
 */
#include "CommunProduits/Affichage/graphiques/Bulle.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

bool TraiterBulle(QWidget* AControle, QEvent* AEvent, int32_t ADelaiMasquageMs,
                  const std::function<QString(int32_t AX, int32_t AY)>& ATexte)
{
    if (AEvent->type() != QEvent::ToolTip)
        return false;
    // The type test above makes this cast valid. The callback gets widget coordinates, while
    // showText needs the global position.
    auto* aide = static_cast<QHelpEvent*>(AEvent);
    const QString texte = ATexte(aide->pos().x(), aide->pos().y());
    if (texte.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(aide->globalPos(), texte, AControle, QRect(), ADelaiMasquageMs);
    return true;
}
