/*
 * Counts what a run creates and modifies per entity, relays the run's progress to an optional
 * observer and builds the closing text. InitialiserImport empties the counts, so it has to run
 * before the counting calls. Those calls fill FRapportFinal, which RecupererRapportFinal then
 * reads together with the ignored and error counters, changing nothing. The wordings given to
 * InitialiserTexteRapport are not cleared and serve run after run.
 */
#include "baseutilisateurs/import/ImportAvecRapport.h"
#include "core/Format.h"

VW_RESOURCESTRING(SAucuneNouvelleDonneeImportee, "Aucune nouvelle donnée n'a été importée");
VW_RESOURCESTRING(SUneLigneIgnoree, "Une ligne a été ignorée");
VW_RESOURCESTRING(SLignesIgnorees, "%d lignes ont été ignorées");
VW_RESOURCESTRING(SUneLigneEnErreur, "Une ligne n'a pas été traitée correctement");
VW_RESOURCESTRING(SLignesEnErreur, "%d lignes n'ont pas été traitées correctement");
VW_RESOURCESTRING(SAutreDonneeCreeeOuModifiee, "Autre donnée créée ou modifiée");
VW_RESOURCESTRING(SAutresDonneesCreeesOuModifiees, "Autres données créées ou modifiées");

namespace {
const QString CRLF = QStringLiteral("\r\n");
}

TImportAvecRapport::~TImportAvecRapport() = default;

void TImportAvecRapport::InitialiserImport(TCorrespondanceImport*)
{
    FRapportFinal.clear();
    FNbLigneIgnoree = 0;
    FNbLignesErreurs = 0;
    FNbLigneImportee = 0;
    FNBTuplesValides = 0;
    FCodeErreur = -1;
    if (FImportObserveur) FImportObserveur->DebutImport();
}

TEntitePourRapport* TImportAvecRapport::Entite(const QString& AEntite, bool AEstPrincipale)
{
    for (auto& e : FRapportFinal)
        if (e.first.compare(AEntite, Qt::CaseInsensitive) == 0) return e.second.get();
    // The flag is stored only here, so the first call naming an entity decides whether it is
    // principal. The counts sit behind a unique_ptr, which keeps the returned pointer valid when
    // the vector grows.
    FRapportFinal.emplace_back(AEntite, std::make_unique<TEntitePourRapport>(AEstPrincipale));
    return FRapportFinal.back().second.get();
}

void TImportAvecRapport::AjouterCreationEntite(const QString& AEntite, bool AEstPrincipale, int32_t AIncrement)
{
    // An increment of 0 still creates the entry, and the report then no longer says that nothing
    // was imported.
    Entite(AEntite, AEstPrincipale)->FNbCreation += AIncrement;
    if (AEstPrincipale) FNbLigneImportee += AIncrement;
}

void TImportAvecRapport::AjouterModificationEntite(const QString& AEntite, bool AEstPrincipale, int32_t AIncrement)
{
    Entite(AEntite, AEstPrincipale)->FNbModification += AIncrement;
    if (AEstPrincipale) FNbLigneImportee += AIncrement;
}

QString TImportAvecRapport::TexteEntite(const QString& AEntite, int32_t ANombre, bool ACreation) const
{
    if (ANombre < 1) return {};
    for (const TypeMessageRapportImport& m : FListeMessageRapportImport) {
        // Exact comparison, whereas Entite ignores case: the spelling counted first is the one
        // that must match a wording.
        if (m.Entite != AEntite) continue;
        if (ACreation) return ANombre == 1 ? LoadResString(m.Cree) : Format(LoadResString(m.Crees), ANombre);
        const std::optional<TResourceString>& t = ANombre == 1 ? m.Modif : m.Modifs;
        if (!t) return {};
        return ANombre == 1 ? LoadResString(*t) : Format(LoadResString(*t), ANombre);
    }
    return {};
}

QString TImportAvecRapport::RecupererRapportFinal() const
{
    QString r;
    if (FRapportFinal.empty()) {
        r = LoadResString(SAucuneNouvelleDonneeImportee);
    } else {
        QString secondaires;
        int32_t nbSecondaires = 0;
        bool principale = false;
        for (const auto& e : FRapportFinal) {
            const TEntitePourRapport& c = *e.second;
            QString lignes;
            if (c.FNbCreation > 0) lignes += CRLF + QStringLiteral("- ") + TexteEntite(e.first, c.FNbCreation, true);
            if (c.FNbModification > 0) lignes += CRLF + QStringLiteral("- ") + TexteEntite(e.first, c.FNbModification, false);
            if (c.FEstEntitePrincipale) {
                principale = true;
                r += lignes;
            } else {
                secondaires += lignes;
                // Counts entities, not lines or items: three families created and nothing else
                // give 1, hence the singular heading.
                ++nbSecondaires;
            }
        }
        const QString suite = GetTexteSuiteEntites();
        if (!suite.isEmpty()) r += CRLF + CRLF + suite;
        if (!secondaires.isEmpty() && nbSecondaires > 0) {
            // The heading sets the secondary entities apart from the principal ones, so it is left
            // out when no principal entity was counted.
            if (principale)
                r += CRLF + CRLF + LoadResString(nbSecondaires == 1 ? SAutreDonneeCreeeOuModifiee : SAutresDonneesCreeesOuModifiees);
            r += CRLF + secondaires;
        }
    }
    if (FNbLigneIgnoree == 1) r += CRLF + CRLF + LoadResString(SUneLigneIgnoree);
    else if (FNbLigneIgnoree > 1) r += CRLF + CRLF + Format(LoadResString(SLignesIgnorees), FNbLigneIgnoree);
    if (FNbLignesErreurs == 1) r += CRLF + CRLF + LoadResString(SUneLigneEnErreur);
    else if (FNbLignesErreurs > 1) r += CRLF + CRLF + Format(LoadResString(SLignesEnErreur), FNbLignesErreurs);
    const QString fin = GetTexteFinRapport();
    if (!fin.isEmpty()) r += CRLF + fin;
    return r;
}

void TImportAvecRapport::DebuterTuple(int32_t ANumeroTuple, TSourceImport* ASource, TCorrespondanceImport*)
{
    if (!FImportObserveur) return;
    QStringList valeurs;
    ASource->GetEntreeCourante(valeurs);
    // A tuple without values is not announced, though TerminerTuple still reports it as handled.
    if (!valeurs.isEmpty()) FImportObserveur->TupleLu(ANumeroTuple, JoindreTexteDelimite(valeurs, u','));
}

void TImportAvecRapport::TerminerTuple(int32_t ANumeroTuple, int32_t ANbTuplesValides)
{
    // ANbTuplesValides is a running total, so the tuple was valid if the total grew: totals 1, 1,
    // 2 mean valid, refused, valid. The comparison must come before the new total is stored.
    if (FImportObserveur) FImportObserveur->TupleTraite(ANumeroTuple, ANbTuplesValides > FNBTuplesValides);
    // Stored even without an observer, so that one attached during a run compares with the right
    // total.
    FNBTuplesValides = ANbTuplesValides;
}

void TImportAvecRapport::FinaliserImport()
{
    // LancerImport also comes here when a run fails, so the observer gets its end notice in that
    // case too.
    if (FImportObserveur) FImportObserveur->FinImport();
}
