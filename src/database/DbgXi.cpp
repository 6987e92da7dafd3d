#include "database/DbgXi.h"

QStringList TDbgXi::NomsChamps(const TCustomXi* ATable)
{
    QStringList r{QStringLiteral("_Numero @0 : tkInteger")};
    if (const TInfosChamps* infos = ATable ? ATable->GetInfosChamps() : nullptr) r << infos->NomsChamps(0);
    return r;
}

QStringList TDbgXi::ContenuArticles(const TCustomXi* ATable, std::span<const uint32_t> ANumeros)
{
    QStringList r;
    const TInfosChamps* infos = ATable ? ATable->GetInfosChamps() : nullptr;
    if (!infos) return r;
    for (uint32_t n : ANumeros) {
        r << QString::number(n);
        if (const void* valeurs = TCustomXi::ValeursArticle(ATable, n)) r << infos->StrContenuSimple(valeurs, 0);
        else r << infos->ContenuInexistant(0);
    }
    return r;
}
