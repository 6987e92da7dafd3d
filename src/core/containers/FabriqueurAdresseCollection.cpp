/*
 * Cuts an address at its dots.
 */
#include "core/containers/FabriqueurAdresseCollection.h"

std::unique_ptr<QStringList> TFabriqueurAdresseCollection::SplitAdresse(const QString& AAdresse)
{
    // Without this test, split would return one empty part for an empty address.
    if (AAdresse.isEmpty()) return nullptr;
    auto l = std::make_unique<QStringList>(AAdresse.split(QLatin1Char('.'), Qt::KeepEmptyParts));
    if (l->isEmpty()) return nullptr;
    return l;
}
