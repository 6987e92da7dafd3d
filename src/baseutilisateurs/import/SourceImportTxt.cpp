#include "baseutilisateurs/import/SourceImportTxt.h"
#include "core/ResourceString.h"
#include "core/Stream.h"
#include "core/containers/CollationService.h"
#include "core/execution/Progression.h"
#include "core/text/Encoding.h"
#include "core/text/TextStreamReader.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QtEndian>
#include <algorithm>

VW_RESOURCESTRING(SImportApresFinDesDonnees, "Import demandé après fin des données");

TSourceImportTxt::TSourceImportTxt(TStream* AStream, QChar ASeparateurChamps, int32_t ANbLignesIgnorees,
                                   TOptionsFormatImportExport* AOptionsFormat, TEncoding* AEncodingSiPasBOM)
    : inherited(AOptionsFormat), FReader(std::make_unique<TTextStreamReader>(AStream, AEncodingSiPasBOM)),
      FSeparateurChamps(ASeparateurChamps)
{
    FNbLignesIgnorees = std::clamp(ANbLignesIgnorees, 0, FReader->GetNbLignes());
}

TSourceImportTxt::~TSourceImportTxt() = default;

int32_t TSourceImportTxt::GetNbLignes()
{
    return FReader->GetNbLignes();
}

void TSourceImportTxt::InitialiserSource()
{
    TChampImportExport::SetLocaleMode(WinLocale::LOCALE_USER_DEFAULT);
    // the lines were counted at creation: back to the first one
    FReader->RevenirAuDebut();
    const int32_t n = FReader->GetNbLignes();
    if (FProgression) {
        FProgression->SetValeurMax(n);
        FProgression->SetValeur(0);
    }
    for (int32_t i = 0; i < FNbLignesIgnorees; ++i) FReader->ReadLine();
    FCompteur = 0;
}

bool TSourceImportTxt::ResteUneLigne()
{
    // Empty lines are no tuples, trailing ones included: a line is empty exactly when its text is.
    // They are passed here rather than looked over ahead of the cursor, since the reader keeps
    // every line ahead of its cursor: a long run of them is then read once, and held by no one.
    const int32_t n = FReader->GetNbLignes();
    while (FReader->NumeroLigne() < n) {
        if (!FReader->VueLigne(FReader->NumeroLigne()).isEmpty()) return true;
        FReader->LireVue();
    }
    return false;
}

bool TSourceImportTxt::ProchainTupleImport()
{
    if (FNombreTuple != -1 && FCompteur > FNombreTuple) return false;
    return ResteUneLigne();
}

QStringList TSourceImportTxt::LireLigneSuivante()
{
    // The list of the last line is split into again: emptied, it keeps its room, so a line's
    // values take one allocation for the list and none to grow it.
    bool lue = false;
    while (FReader->NumeroLigne() < FReader->GetNbLignes()) {
        DecouperTexteDelimite(FReader->LireVue(), FSeparateurChamps, FValeursLigne, FBlocValeurs);
        lue = true;
        if (!FValeursLigne.isEmpty()) break;
    }
    if (!lue) return {};
    // joined only when asked for: most lines are never shown whole
    FStrLigneAJour = false;
    return FValeursLigne;
}

void TSourceImportTxt::ImporterTuple(TCorrespondanceImport* ACorrespondance)
{
    if (!ProchainTupleImport()) throw EExceptionImportExport(LoadResString(SImportApresFinDesDonnees));
    const QStringList valeurs = LireLigneSuivante();
    struct TFin
    {
        TSourceImportTxt* S;
        ~TFin()
        {
            if (S->FProgression) S->FProgression->SetValeur(S->FReader->NumeroLigne());
            ++S->FCompteur;
        }
    } fin{this};
    const int32_t n = ACorrespondance->NbChampsSources();
    for (int32_t i = 0; i < n; ++i)
        ACorrespondance->NotifierDonneeImport(GetChampSource(i), FOptionsFormat, i < valeurs.size() ? valeurs[i] : QString());
}

void TSourceImportTxt::InitialiserCorrespondance(std::unique_ptr<TCorrespondanceImport>& ACorrespondance)
{
    FReader->RevenirAuDebut();
    for (int32_t i = 0; i < FNbLignesIgnorees; ++i) FReader->ReadLine();
    if (!ResteUneLigne()) return;   // whatever an earlier run counted
    const QStringList valeurs = LireLigneSuivante();
    // no more columns than a spreadsheet has: a line of nothing but separators stays cheap
    const int32_t n = int32_t(std::min<qsizetype>(valeurs.size(), NbMaxColonnes));
    if (n == 0) return;
    if (ACorrespondance) ACorrespondance->Vider();
    else ACorrespondance = std::make_unique<TCorrespondanceImport>(true);
    FChampSource.clear();
    for (int32_t i = 1; i <= n; ++i) FChampSource.append(QString::number(i));
    ACorrespondance->AjouterColonnesSansChamp(FChampSource);
}

void TSourceImportTxt::GetEntreeCourante(QStringList& AListe)
{
    AListe.clear();
    const int32_t n = FReader->GetNbLignes();
    for (int32_t i = FReader->NumeroLigne(); i < n; ++i) {
        DecouperTexteDelimite(FReader->VueLigne(i), FSeparateurChamps, AListe);
        if (!AListe.isEmpty()) return;
    }
}

const QString& TSourceImportTxt::StrLigne() const
{
    if (!FStrLigneAJour) {
        FStrLigne = FValeursLigne.join(FSeparateurChamps);
        FStrLigneAJour = true;
    }
    return FStrLigne;
}

int32_t TSourceImportTxt::GetNumeroEntreeCourante() const
{
    return FReader->NumeroLigne();
}

// --- clipboard ------------------------------------------------------------------------------

std::unique_ptr<TMemoryStream> TSourceImportClipboard::LirePressePapiers(const TypeFournisseurTexte& AFournisseur)
{
    auto memoire = std::make_unique<TMemoryStream>();
    QString texte;
    if (AFournisseur) texte = AFournisseur();
    else if (QClipboard* c = QGuiApplication::clipboard()) texte = c->text();
    if (!texte.isEmpty()) {
        QByteArray octets(texte.size() * 2, Qt::Uninitialized);
        qToLittleEndian<char16_t>(texte.utf16(), texte.size(), octets.data());
        memoire->Write(octets.constData(), octets.size());
        memoire->SetPosition(0);
    }
    return memoire;
}

TSourceImportClipboard::TSourceImportClipboard(QChar ASeparateurChamps, int32_t ANbLignesIgnorees,
                                               TOptionsFormatImportExport* AOptionsFormat, const TypeFournisseurTexte& AFournisseur)
    : TSourceImportClipboard(ASeparateurChamps, ANbLignesIgnorees, AOptionsFormat, LirePressePapiers(AFournisseur))
{
}

TSourceImportClipboard::TSourceImportClipboard(QChar ASeparateurChamps, int32_t ANbLignesIgnorees,
                                               TOptionsFormatImportExport* AOptionsFormat, std::unique_ptr<TMemoryStream> AMemoire)
    : inherited(AMemoire.get(), ASeparateurChamps, ANbLignesIgnorees, AOptionsFormat, TEncoding::Unicode()),
      FMemory(std::move(AMemoire))
{
}

TSourceImportClipboard::~TSourceImportClipboard() = default;
