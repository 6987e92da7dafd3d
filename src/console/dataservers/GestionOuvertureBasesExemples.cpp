/*
 * Finds the sample bases listed in an ExConfig.ini and has one opened, and builds the menus that
 * reopen recent bases. For the samples, TrouverExConfig searches a folder tree,
 * ListerBasesExemples turns the ini sections into existing files, and Ouvrir hands one of them to
 * the caller's interface. For the recent bases, ActualiserMenus rebuilds the menus from the stored
 * list, and each entry carries its index there, which GetBaseDuMenuReouvrir turns back into a
 * path.
 */
#include "console/dataservers/GestionOuvertureBasesExemples.h"
#include "console/dataservers/CheminsServeur.h"

#include "CommunProduits/Affichage/dialogues/VWReouvertureBases.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "CommunProduits/Affichage/listeselection/VWSelecStd.h"
#include "core/ResourceString.h"
#include "console/dataservers/FichierIni.h"
#include "core/system/Path.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <memory>

VW_RESOURCESTRING(SAucuneBaseExemple, "Aucune base exemple trouvée !\r\nVeuillez installer de nouveau le logiciel.");
VW_RESOURCESTRING(SBasesExemples, "Bases exemples");
VW_RESOURCESTRING(SParametrageBases, "Paramétrage");

namespace {

// The starting folder has depth 0, so a folder at depth 16 is still searched for the file, but its
// subfolders are not.
constexpr int32_t ProfondeurMaxExConfig = 16;

// Depth-first search that stops at the first file found. A folder's own file wins over those below
// it; between sibling folders the order is that of the file system, as the listing is unsorted.
QString TrouverExConfigDans(const QString& ADossier, int32_t AProfondeur)
{
    const QDir dossier(ADossier);
    const QString ici = dossier.filePath(QStringLiteral("ExConfig.ini"));
    if (QFileInfo(ici).isFile()) return ici;
    if (AProfondeur >= ProfondeurMaxExConfig) return {};
    // links are not followed: a loop would never end
    for (const QFileInfo& f : dossier.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted)) {
        const QString r = TrouverExConfigDans(f.filePath(), AProfondeur + 1);
        if (!r.isEmpty()) return r;
    }
    return {};
}

// French short format whatever the system's locale; the time of day is dropped.
QString DateCourteBase(TDateTime ADate)
{
    return QLocale(QLocale::French, QLocale::France).toString(QDateTimeDepuisDateHeure(ADate).date(), QLocale::ShortFormat);
}

} // namespace

QString TGestionOuvertureBasesExemples::TrouverExConfig(const QString& ADossier)
{
    // An empty name must be stopped here, because QDir would take it as the current directory.
    return ADossier.isEmpty() ? QString() : TrouverExConfigDans(ADossier, 0);
}

QList<TypeBaseExemple> TGestionOuvertureBasesExemples::ListerBasesExemples(const QString& AExConfig)
{
    QList<TypeBaseExemple> r;
    if (AExConfig.isEmpty()) return r;
    const TFichierIni ini = TFichierIni::DepuisFichier(AExConfig);
    const QDir dossier = QFileInfo(AExConfig).absoluteDir();
    for (const QString& section : ini.Sections()) {
        // The prefix is case-sensitive: a section Base_1 is read, base_1 is skipped.
        if (!section.startsWith(QLatin1String("Base_"), Qt::CaseSensitive)) continue;
        const QString chemin = ini.Lire(section, QStringLiteral("Chemin"));
        if (chemin.isEmpty()) continue;
        TypeBaseExemple b;
        b.EstUneArchive = ini.LireBooleen(section, QStringLiteral("Archive"), false);
        // A relative path starts from the folder of the ini file, not from the working directory:
        // with the ini in /data/ex, ../b/x becomes /data/b/x.
        b.NomFichier = QDir::cleanPath(dossier.absoluteFilePath(chemin));
        // A base listed but absent from the disk is dropped, so Ouvrir counts and offers only
        // files that exist.
        if (QFileInfo(b.NomFichier).isFile()) r << b;
    }
    return r;
}

void TGestionOuvertureBasesExemples::Ouvrir(IGestionOuvertureFichierBaseExemple* AGestionOuverture, const QString& ADossier)
{
    // An empty ADossier means the folder given by GetDossierBin.
    const QList<TypeBaseExemple> bases = ListerBasesExemples(TrouverExConfig(ADossier.isEmpty() ? GetDossierBin() : ADossier));
    if (bases.isEmpty()) {
        MessageInformationSansTitre(LoadResString(SAucuneBaseExemple));
        return;
    }
    if (bases.size() == 1) {
        AGestionOuverture->OuvrirBaseExemple(bases.first());
        return;
    }
    QStringList noms;
    // The names keep the order of bases, because the line chosen in the dialog serves as an index
    // into bases.
    for (const TypeBaseExemple& b : bases) noms << QFileInfo(b.NomFichier).fileName();
    int32_t choisie = -1;
    {
        // the dialog is gone before the opening starts
        std::unique_ptr<TContenuSelecStrings, FreeObjectDeleter> contenu(NewObject<TContenuSelecStrings>(&noms, QString()));
        // Declared after contenu and so destroyed before it: the dialog must not outlive the
        // content it shows.
        std::unique_ptr<TVWSelec> dialogue(CreerFiche<TVWSelec>(nullptr, LoadResString(SBasesExemples), nullptr, TRect{}));
        const TypeLignesSelec lignes =
            dialogue->ChoisirDansContenuStrings(contenu.get(), int32_t(noms.size()), {}, {TypeOptionSelec::cSelecModale}, {});
        if (!lignes.isEmpty()) choisie = lignes.first();
    }
    // choisie is still -1 when the dialog returned no line, and then nothing is opened.
    if (choisie >= 0 && choisie < bases.size()) AGestionOuverture->OuvrirBaseExemple(bases[choisie]);
}

// --- the recent bases

bool VerifierFichierBaseLocal(const QString& AChemin, TDateTime& ADate)
{
    const QFileInfo f(AChemin);
    // The date is 0 when the path is missing or is a folder. ActualiserMenus reads 0 as no date
    // and shows the path alone.
    ADate = f.isFile() ? DateHeureDepuisQDateTime(f.lastModified()) : 0;
    return f.isFile();
}

// An empty AVerification falls back to VerifierFichierBaseLocal, so FVerification can be called
// without a test.
TGestionMenuDernieresBasesOuvertes::TGestionMenuDernieresBasesOuvertes(
    IGestionDernieresBasesOuvertes* AGestionDBO, const QList<QMenu*>& AMenusReouvrir, const QList<QMenu*>& AMenusContextuels,
    TypeOptionsMenuDernieresBasesOuvertes AOptions, std::function<void(QAction*)> ANotifyReouvrir, TVerificationFichierBase AVerification)
    : FGestionDernieresBasesOuvertes(AGestionDBO), FOptionsDernieresBasesOuvertes(AOptions), FMenusReouvrir(AMenusReouvrir),
      FMenusContextuels(AMenusContextuels), FOnClickReouvrir(std::move(ANotifyReouvrir)),
      FVerification(AVerification ? std::move(AVerification) : TVerificationFichierBase(&VerifierFichierBaseLocal))
{
}

void TGestionMenuDernieresBasesOuvertes::ActualiserMenus()
{
    QList<QMenu*> menus = FMenusReouvrir + FMenusContextuels;
    for (QMenu* m : menus) m->clear();
    // The smaller of the two counts: with 12 bases stored and 5 to show, 5 entries are made; with
    // 3 stored, 3.
    const int32_t n = std::min(FGestionDernieresBasesOuvertes->GetNombreBases(), FGestionDernieresBasesOuvertes->GetMaxBasesOuvertesVisibles());
    bool existante = false;
    for (int32_t i = 0; i < n; ++i) {
        const QString chemin = FGestionDernieresBasesOuvertes->GetCheminBase(i);
        TDateTime date = 0;
        QString libelle = chemin;
        // With the option, a base whose file is not found stays displayed under its bare path.
        // Without it, the entry is still created but hidden.
        bool visible = FOptionsDernieresBasesOuvertes.Contient(TypeOptionMenuDernieresBasesOuvertes::ODB_SansVerifierExistanceFichier);
        if (!chemin.isEmpty() && FVerification(chemin, date)) {
            libelle = date != 0 ? QStringLiteral("%1: %2").arg(DateCourteBase(date), chemin) : chemin;
            visible = true;
            existante = true;
        }
        for (QMenu* m : menus) {
            QAction* a = m->addAction(libelle);
            a->setData(i);
            a->setVisible(visible);
            // With the action as context, the connection ends when the action is deleted. The
            // lambda keeps this, so this object has to outlive the entries.
            if (FOnClickReouvrir) QObject::connect(a, &QAction::triggered, a, [this, a] { FOnClickReouvrir(a); });
        }
    }
    for (QMenu* m : menus) {
        QAction* s = m->addSeparator();
        s->setData(0);
        // Depends on a file having been found, not on an entry being displayed: unverified entries
        // shown by the option do not bring the separator.
        s->setVisible(existante);
        QAction* p = m->addAction(LoadResString(SParametrageBases) + QStringLiteral("..."));
        p->setData(0);
        p->setObjectName(QStringLiteral("ParametrageDernieresBases"));
        QObject::connect(p, &QAction::triggered, p, [this] { ParametrerNombreBases(); });
    }
}

// The index is resolved against the list as it stands at the call, so the menus must be rebuilt
// after the list changes or an entry may give another path. A null action gives an empty path.
QString TGestionMenuDernieresBasesOuvertes::GetBaseDuMenuReouvrir(QAction* AMenu) const
{
    return AMenu ? FGestionDernieresBasesOuvertes->GetCheminBase(AMenu->data().toInt()) : QString();
}

void TGestionMenuDernieresBasesOuvertes::ParametrerNombreBases()
{
    std::unique_ptr<TFicheNombreBases> fiche(CreerFiche<TFicheNombreBases>());
    fiche->NombreActuel = FGestionDernieresBasesOuvertes->GetMaxBasesOuvertesVisibles();
    fiche->NombreMax = FGestionDernieresBasesOuvertes->GetMaxBasesOuvertesMemorisees();
    // The dialog leaves its answer in NombreActuel; closing it by anything but OK keeps the stored
    // number.
    if (fiche->exec() == mrOk) FGestionDernieresBasesOuvertes->SetMaxBasesOuvertesVisibles(fiche->NombreActuel);
}
