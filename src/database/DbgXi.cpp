#include "database/DbgXi.h"
#include "core/TamponEvaluationsDebogueur.h"
#include "core/text/UtilitairesChaines.h"
#include "database/IndexXi.h"
#include <vector>

namespace {

uint32_t Evaluation(const QStringList& ATextes)
{
    const std::vector<QString> textes(ATextes.cbegin(), ATextes.cend());
    return TTamponEvaluationsDebogueur::AjouterEvaluation(JoindreAvecEchappement(textes, u';', u'\\'));
}

} // namespace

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

uint32_t TDbgXi::EvaluerNomsChamps(const TCustomXi* ATable)
{
    if (!ATable) return 0;
    return Evaluation(NomsChamps(ATable));
}

uint32_t TDbgXi::EvaluerArticles(TCustomXi* ATable, TIndexXi* AIndex, int32_t APremier, int32_t ANombre)
{
    if (!ATable || ANombre <= 0) return 0;
    TIndexXi* index = AIndex ? AIndex : ATable->IndexCreation();
    std::vector<uint32_t> numeros;
    numeros.reserve(size_t(ANombre));
    for (int32_t p = APremier; p < APremier + ANombre; ++p) numeros.push_back(index->NumeroAPosition(p));
    return Evaluation(ContenuArticles(ATable, numeros));
}
