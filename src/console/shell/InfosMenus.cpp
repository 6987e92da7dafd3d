/*
 * Joins parallel lists into the menu description, one entry per caption and one per action, in
 * list order.
 */
#include "console/shell/InfosMenus.h"
#include "core/Exception.h"

void ConstruireInfosMenus(TypeInfosMenus& AInfos, const QList<QString>& ACaptions, const QList<bool>& ABreaks,
                          const QList<int32_t>& AGroupIndex, const QList<TAction*>& AActions,
                          const QList<TypeOptionsFabricationMenus>& AOptions)
{
    // Checked before anything is cleared: three captions with two breaks throw and leave AInfos as
    // it was.
    if (ABreaks.size() != ACaptions.size() || AGroupIndex.size() != ACaptions.size() || AOptions.size() != AActions.size())
        throw EArgumentException(QStringLiteral("Description de menus incohérente"));
    AInfos.MenusPeres.clear();
    AInfos.Actions.clear();
    for (qsizetype i = 0; i < ACaptions.size(); ++i) AInfos.MenusPeres.append({ACaptions[i], ABreaks[i], AGroupIndex[i]});
    for (qsizetype i = 0; i < AActions.size(); ++i) AInfos.Actions.append({AActions[i], AOptions[i]});
}
