/*
 * Translates one reference between a persisted identifier and an in-memory number. Both public
 * functions go through Convertir and differ just in the lookup they pass and in the texts of a
 * failure. A failure becomes a child error under a parent naming the converted table, and the
 * return value is then 0. The callback at the end passes the server's end-of-processing notice to
 * its interlocutor, if it has one.
 */
#include "database/ConversionIdents.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SArticleInexistantTable, "Article inexistant %s");
VW_RESOURCESTRING(STableInexistante, "Table inexistante");
VW_RESOURCESTRING(SErreurIdent, "%s - IDENT = %d");
VW_RESOURCESTRING(SErreurNumero, "%s - Numero = %d");
VW_RESOURCESTRING(SErreurDeserialisation, "Erreur conversion désérialisation %s");
VW_RESOURCESTRING(SErreurSerialisation, "Erreur conversion sérialisation %s");
VW_RESOURCESTRING(STableObsolete, "Table obsolète et supprimée");

namespace {

using TRecherche = uint32_t (*)(TXiClientServeur_* ATable, uint32_t AValeur);

// The rules both directions share; the texts are made only for a failure (most conversions of a
// stream's articles succeed).
uint32_t Convertir(TXiClientServeur_* ATableCible, uint32_t AValeur, bool AZeroEstErreur, TRecherche ARecherche,
                   const TResourceString& AFormatFille, const TResourceString& AParent, const TXiClientServeur_* ATableConvertie,
                   RefPtr<IErreur>& AErreur, bool AUtiliserDefaut, uint32_t ADefaut)
{
    // A permitted 0 leaves before the table or the default is looked at: with ADefaut = 99 and
    // AUtiliserDefaut set, the result is still 0.
    if (AValeur == 0 && !AZeroEstErreur) return 0;
    if (AValeur != 0 && ATableCible) {
        // The lookup's 0 means not found, so it falls through to the default or the error like a
        // null table does.
        if (const uint32_t r = ARecherche(ATableCible, AValeur)) return r;
    }
    // Tested before the texts are built: AErreur stays as it was when the default is used.
    if (AUtiliserDefaut) return ADefaut;
    const QString parent = ATableConvertie ? Format(LoadResString(AParent), ATableConvertie->ClassName())
                                           : LoadResString(STableObsolete);
    RefPtr<IErreur> fille(NewObject<TErreur>(Format(LoadResString(AFormatFille), TexteArticleInexistant(ATableCible), AValeur)));
    AjouterErreurFille(fille.Get(), AErreur, parent);
    return 0;
}

} // namespace

QString TexteArticleInexistant(const TXiClientServeur_* ATable)
{
    if (!ATable) return LoadResString(STableInexistante);
    return Format(LoadResString(SArticleInexistantTable), ATable->ClassName());
}

uint32_t ConvertirIdentEnNumero(TXiClientServeur_* ATableCible, uint32_t AIdent, bool AZeroEstErreur,
                                const TXiClientServeur_* ATableConvertie, RefPtr<IErreur>& AErreur, bool AUtiliserDefaut,
                                uint32_t ADefaut)
{
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // TRecherche.
    return Convertir(
        ATableCible, AIdent, AZeroEstErreur, [](TXiClientServeur_* T, uint32_t V) { return T->NumeroDeIdent(V); },
        SErreurIdent, SErreurDeserialisation, ATableConvertie, AErreur, AUtiliserDefaut, ADefaut);
}

uint32_t ConvertirNumeroEnIdent(TXiClientServeur_* ATableCible, uint32_t ANumero, bool AZeroEstErreur,
                                const TXiClientServeur_* ATableConvertie, RefPtr<IErreur>& AErreur, bool AUtiliserDefaut,
                                uint32_t ADefaut)
{
    // The converting table is required here; without one the parent still says so.
    return Convertir(
        ATableCible, ANumero, AZeroEstErreur, [](TXiClientServeur_* T, uint32_t V) { return T->IdentDeNumero(V); },
        SErreurNumero, SErreurSerialisation, ATableConvertie, AErreur, AUtiliserDefaut, ADefaut);
}

void TCallbackFinFabricationFluxNetBase::SurFinTraitementServeur()
{
    // A callback built without an interlocutor accepts the notice and does nothing.
    if (FInterlocuteur) FInterlocuteur->NotifierFinTraitementServeur();
}
