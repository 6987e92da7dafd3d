/*
 * Holds one parameter file as an XML tree: the constructor settles the path and the lock, then
 * loads; sections are looked up or added in memory, and those changes reach the storage only
 * through EcrireFichier. The date kept in FDateFichier links loading, saving and watching: it is
 * renewed after each successful write, so a different date on the file means that someone else
 * wrote it. Content that cannot be parsed, or has the wrong root, is set aside and replaced by an
 * empty document instead of raising an error. The static creators differ only in the path, version
 * and level they pass on.
 */
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "application/identite/InformationsSession.h"
#include "core/Format.h"
#include "core/system/LigneDeCommande.h"
#include "core/system/Path.h"
#include "core/text/Encoding.h"
#include "core/text/UtilitairesChaines.h"
#include "platform/FolderWatch.h"
#include "platform/HostInfo.h"
#include "serialisation/xml/XMLUtils.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <thread>

VW_RESOURCESTRING(SErreurLectureFichierXml, "Erreur lecture fichier XML");
VW_RESOURCESTRING(SRootInvalide, "root invalide");
VW_RESOURCESTRING(SSuffixeXcfgInvalide,
                  "Le suffixe « %s » du fichier de paramètres est refusé : il ne peut contenir ni séparateur de chemin ni « .. ».");
VW_RESOURCESTRING(SFichierParametresIllisible, "Le fichier de paramètres « %s » ne peut être ouvert : %s");
VW_RESOURCESTRING(SNumeroVersionInvalide, "« %s » n'est pas un numéro de version valide");

namespace {

constexpr int32_t NbTentativesOuverture = 5;
constexpr int32_t PauseTentativeMs = 100;
constexpr char NomFichierNiveau[] = "config.xcfg";

} // namespace

// The file's bytes; the lock is held, so a writer of another process has finished. An open that
// keeps failing is not corruption: the file is left where it is and the failure raised.
QByteArray TPersistanceParametresApplicatif::LireAvecRetentatives()
{
    QByteArray octets;
    QString erreur;
    // The pause follows each failed attempt, the last one included: five times 100 ms, so at least
    // half a second passes with the lock held before the failure is raised.
    for (int32_t i = 0; i < NbTentativesOuverture; ++i) {
        if (FStockage->Lire(FNomFichier, octets, erreur)) return octets;
        std::this_thread::sleep_for(std::chrono::milliseconds(PauseTentativeMs));
    }
    throw EFichierParametres(Format(LoadResString(SFichierParametresIllisible), {FNomFichier, erreur}));
}

void TPersistanceParametresApplicatif::MettreDeCoteFichierCorrompu(IStockageFichiers* AStockage, const QString& AFichier,
                                                                   const QString& AMessage)
{
    const QString corrompu = NomFichierCorrompu(AFichier);
    // The older copy is deleted first so that the rename finds its target name free.
    AStockage->Supprimer(corrompu);
    AStockage->Renommer(AFichier, corrompu);
    // For "config.xcfg" the reason goes to "config.corrompu.xcfg.txt". The three leading bytes are
    // the UTF-8 mark, which lets editors show the accented messages correctly.
    AStockage->Ecrire(corrompu + QStringLiteral(".txt"), "\xEF\xBB\xBF" + AMessage.toUtf8());
}

void TPersistanceParametresApplicatif::MettreDeCoteCopie(const QString& AMessage)
{
    // a copy: the file stays in place until the write that follows replaces it
    const QString corrompu = NomFichierCorrompu(FNomFichier);
    FStockage->Supprimer(corrompu);
    // The reason is written only beside a copy that was made. FCorrompu does not change here; the
    // next LireFichier sets it on finding the copy.
    if (FStockage->Copier(FNomFichier, corrompu))
        FStockage->Ecrire(corrompu + QStringLiteral(".txt"), "\xEF\xBB\xBF" + AMessage.toUtf8());
}

TPersistanceParametresApplicatif::TPersistanceParametresApplicatif(const QString& AFichier,
                                                                   IFournisseurModeleParametres* AModele,
                                                                   const QString& AVersion,
                                                                   TypeNiveauDossierSpecial ANiveau,
                                                                   IStockageFichiers* AStockage)
    : inherited(true), FStockage(StockageOuDisque(AStockage)), FModele(AModele), FNiveauDossierSpecial(ANiveau), FVersion(AVersion)
{
    const QString exe = HostInfo::ExecutablePath();
    const QFileInfo infoExe(exe);
    // For an executable "/opt/app/serveur.bin", an empty name gives "/opt/app/serveur.xcfg",
    // "/data/" gives "/data/serveur.xcfg", and any other text is taken as the full file name.
    if (AFichier.isEmpty())
        FNomFichier = infoExe.path() + u'/' + infoExe.completeBaseName() + QLatin1String(ExtensionParametres);
    else if (AFichier.endsWith(u'/'))
        FNomFichier = TPath::Make(AFichier, infoExe.completeBaseName() + QLatin1String(ExtensionParametres), true);
    else
        FNomFichier = AFichier;
    // The order matters: the lock's name is derived from the final path, and LireFichier takes the
    // lock.
    FMutex = std::make_unique<TVerrouMachine>(NomVerrou(FNomFichier));
    LireFichier();
}

TPersistanceParametresApplicatif::~TPersistanceParametresApplicatif()
{
    // Does nothing without a watcher. With one, it must run before the fields go, because the link
    // calls back through a plain pointer to this object.
    SetAvecServiceVelloriaSurveillance(false);
}

RefPtr<TPersistanceParametresApplicatif> TPersistanceParametresApplicatif::CreateSurFichierVersion(
    const QString& AFichier, IFournisseurModeleParametres* AModele, const QString& AVersion, IStockageFichiers* AStockage)
{
    // A file given by its path has no special folder to take a level from, so the company level is
    // set for it.
    return RefPtr<TPersistanceParametresApplicatif>(NewObject<TPersistanceParametresApplicatif>(
        AFichier, AModele, AVersion, TypeNiveauDossierSpecial::NDS_Societe, AStockage));
}

RefPtr<TPersistanceParametresApplicatif> TPersistanceParametresApplicatif::CreateSurFichier(
    const QString& AFichier, IFournisseurModeleParametres* AModele, IStockageFichiers* AStockage)
{
    return CreateSurFichierVersion(AFichier, AModele, GetInformationApplication()->GetVersion().EnChaine(QStringLiteral(".")),
                                   AStockage);
}

RefPtr<TPersistanceParametresApplicatif> TPersistanceParametresApplicatif::Create(IDossierSpecial* ADossierSpecial,
                                                                                  TypeNiveauDossierSpecial ANiveau,
                                                                                  const QString& ASousChemin,
                                                                                  IFournisseurModeleParametres* AModele)
{
    const QString dossier = ADossierSpecial->GetDossier(
        TypeRacineDossierSpecial::RDS_DonneesCommunes, ANiveau, ODS_Creer | ODS_AvecPays, ASousChemin);
    return RefPtr<TPersistanceParametresApplicatif>(NewObject<TPersistanceParametresApplicatif>(
        TPath::Make(dossier, QLatin1String(NomFichierNiveau), true), AModele,
        GetInformationApplication()->GetVersion().EnChaine(QStringLiteral(".")), ANiveau));
}

RefPtr<TPersistanceParametresApplicatif> TPersistanceParametresApplicatif::CreatePourApplication(
    IDossierSpecial* ADossierSpecial, IFournisseurModeleParametres* AModele)
{
    QString base = QFileInfo(HostInfo::ExecutablePath()).completeBaseName();
    QString suffixe;
    // A null character is refused as well, since a path given to the system would end there.
    if (TLigneDeCommande::ValeurParam(QLatin1String(ParametreSuffixe), suffixe)) {
        // The suffix goes into a file name: it must not lead out of the application's folder.
        if (suffixe.contains(u'/') || suffixe.contains(u'\\') || suffixe.contains(QLatin1String("..")) ||
            suffixe.contains(QChar(0)))
            throw EFichierParametres(Format(LoadResString(SSuffixeXcfgInvalide), {suffixe}));
        // An executable "console" with the suffix "test" gives "console_test.xcfg".
        base = Format(QStringLiteral("%s_%s"), {base, suffixe});
    }
    return RefPtr<TPersistanceParametresApplicatif>(NewObject<TPersistanceParametresApplicatif>(
        TPath::Make(ADossierSpecial->GetDossierDonnees(), base + QLatin1String(ExtensionParametres), true), AModele,
        GetInformationApplication()->GetVersion().EnChaine(QStringLiteral(".")),
        TypeNiveauDossierSpecial::NDS_Application));
}

QString TPersistanceParametresApplicatif::NomFichierCorrompu(const QString& AFichier)
{
    const QFileInfo info(AFichier);
    const QString suffixe = info.suffix();
    // The extra 1 is the dot: "/d/config.xcfg" is cut to "/d/config" and becomes
    // "/d/config.corrompu.xcfg". Without an extension the name just gets ".corrompu" at its end.
    const QString sansExtension = suffixe.isEmpty() ? AFichier : AFichier.left(AFichier.size() - suffixe.size() - 1);
    return sansExtension + QStringLiteral(".corrompu") + (suffixe.isEmpty() ? QString() : u'.' + suffixe);
}

QString TPersistanceParametresApplicatif::NomFichierDate(const QString& AFichier, const QDateTime& AMaintenant)
{
    const QFileInfo info(AFichier);
    const QString extension = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // The name is precise to the minute, so two calls within the same minute give the same one;
    // ReInitialiserDocument relies on its own check for that.
    return Format(QStringLiteral("%s%s_%s%s"), {info.path() + u'/', info.completeBaseName(),
                                               AMaintenant.toString(QStringLiteral("yyyy_MM_dd_HH_mm")), extension});
}

QString TPersistanceParametresApplicatif::NomVerrou(const QString& AFichier)
{
    // Processes exclude each other only if they derive the same name, so the path is put in lower
    // case first. The digest makes a name of fixed length without the path's separators; it
    // protects nothing.
    const QByteArray empreinte = QCryptographicHash::hash(AFichier.toLower().toUtf8(), QCryptographicHash::Md5);
    return QStringLiteral("Global\\") + QString::fromLatin1(empreinte.toHex().toUpper());
}

// Expects a new, empty document: the declaration must come before the root, and XML allows a
// single root.
void TPersistanceParametresApplicatif::InitialiserDocument(TDocumentDOM& ADocument)
{
    ADocument.AppendChild(ADocument.CreateProcessingInstruction(QStringLiteral("xml"),
                                                                QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    ADocument.AppendChild(ADocument.CreateElement(QLatin1String(NomRacine)));
}

void TPersistanceParametresApplicatif::LireFichier()
{
    TTenueVerrouMachine tenue(*FMutex);
    const QString corrompu = NomFichierCorrompu(FNomFichier);
    // An earlier corrupt copy keeps the flag raised even when the present file reads well, until
    // EffacerCorruption deletes that copy.
    FCorrompu = FStockage->Existe(corrompu);
    TDocumentDOM document = TXMLUtils::NouveauDocument();
    // A missing file is a normal start: the empty document stays in memory and the file appears
    // with the first save.
    if (!FStockage->Existe(FNomFichier)) {
        InitialiserDocument(document);
        FDocument = document;
        return;
    }
    // Only what the bytes say makes a file corrupt; failing to open it leaves it alone.
    const QByteArray octets = LireAvecRetentatives();
    try {
        // The inner block only turns a parser error into a message with a readable prefix. The
        // outer one handles it together with a wrong root, and the message ends up in the text
        // file beside the corrupt copy.
        try {
            document = TDocumentDOM::Charger(octets);
        } catch (const EExceptionDOM& e) {
            throw EFichierParametres(LoadResString(SErreurLectureFichierXml) + QStringLiteral(" : ") + e.Message());
        }
        // Read under the same lock as the bytes, so that the date belongs to the content just
        // loaded.
        FDateFichier = FStockage->DateModification(FNomFichier);
        const TNoeudDOM racine = document.DocumentElement();
        // Case is ignored: "Root" is accepted, while any other name counts as corruption.
        if (!racine || racine.NodeName().toUpper() != QLatin1String(NomRacine))
            throw EFichierParametres(LoadResString(SRootInvalide));
        // Assigned only once the root is checked, so a rejected document never becomes the current
        // one.
        FDocument = document;
    } catch (const Exception& e) {
        MettreDeCoteFichierCorrompu(FStockage.Get(), FNomFichier, e.Message());
        document = TXMLUtils::NouveauDocument();
        InitialiserDocument(document);
        FDocument = document;
        // Set by hand because the test at the start of the method ran before the corrupt copy
        // existed.
        FCorrompu = true;
    }
}

bool TPersistanceParametresApplicatif::EcrireFichier()
{
    bool resultat = false;
    bool modifie = false;
    try {
        // The version is stamped on the root before the text is made; it stays in memory even when
        // the save is skipped.
        TXMLUtils::AffecterAttribut(GetNodeRoot(), QLatin1String(AttributVersion), FVersion);
        TTenueVerrouMachine tenue(*FMutex);
        // The date is compared only when a listener is set. Without one there is nobody to tell,
        // and the last save wins.
        if (FTraitementModifExterne) {
            const TDateTime date = FStockage->DateModification(FNomFichier);
            modifie = date != FDateFichier;
            // Taking the new date lets the next save through. With 10 remembered and 12 on disk,
            // this save is skipped and 12 is kept; a second save then finds 12 = 12 and writes
            // over the other change, unless the listener has reloaded the file.
            if (modifie) FDateFichier = date;
        }
        if (!modifie) {
            // Indented text after a UTF-8 mark, as people edit it.
            const QByteArray octets = TEncoding::UTF8()->GetPreamble() +
                                      TEncoding::UTF8()->GetBytes(TXMLUtils::DocumentEnChaine(FDocument, true));
            resultat = FStockage->Ecrire(FNomFichier, octets);
            if (resultat) {
                // Read again after the write, otherwise this object's own save would look like
                // someone else's change at the next comparison.
                FDateFichier = FStockage->DateModification(FNomFichier);
                // Called with the lock still held. An exception raised here is swallowed below,
                // and the result stays true since the file is already written.
                if (FModele) FModele->SurEnregistrement(FDocument);
            }
        }
    } catch (...) {
    }
    // Called after the lock is released and outside the try block, so the listener may reload the
    // file, and an exception it raises reaches the caller of the save.
    if (modifie && FTraitementModifExterne) FTraitementModifExterne->SurModificationExterne(this, true);
    // False covers a skipped save, a refused write and a swallowed exception alike.
    return resultat;
}

TypeVersion TPersistanceParametresApplicatif::GetVersion()
{
    TypeVersion version;
    const QString texte = TXMLUtils::ValeurAttribut(GetNodeRoot(), QLatin1String(AttributVersion));
    // A root without the attribute gives an empty version, not an error.
    if (texte.isEmpty()) return version;
    for (const QString& partie : texte.split(u'.')) {
        uint64_t v = 0;
        // "24.1" gives the numbers 24 and 1, while "24.x" raises. Each part must fit in 32 bits,
        // so 4294967295 is the highest accepted.
        if (!TryStrToUInt64(partie, v) || v > 0xFFFFFFFFu)
            throw EConvertError(Format(LoadResString(SNumeroVersionInvalide), {partie}));
        version.Numeros.append(uint32_t(v));
    }
    return version;
}

TNoeudDOM TPersistanceParametresApplicatif::GetNodeRoot()
{
    return FDocument ? FDocument.DocumentElement() : TNoeudDOM();
}

bool TPersistanceParametresApplicatif::TryGetNoeud(const QString& ANom, TNoeudDOM& ANoeud, bool& ADansCopieSecours,
                                                   int32_t& AVersion)
{
    // The node and the flag are reset at once, but AVersion is set only when a section is found:
    // callers must not read it after false.
    ANoeud = TNoeudDOM();
    ADansCopieSecours = false;
    const auto version = [](const TNoeudDOM& ANoeudTrouve) {
        // A section without the attribute counts as version 1.
        return TXMLUtils::ValeurAttributInt(ANoeudTrouve, QLatin1String(AttributVersion), 1);
    };
    const TNoeudDOM racine = GetNodeRoot();
    if (racine) ANoeud = SelectionnerNoeud(racine, ANom);
    if (ANoeud) {
        AVersion = version(ANoeud);
        return true;
    }
    // The model document is asked for at the first section missing from the file, then kept for
    // later searches.
    if (!FDocumentModele && FModele) FModele->GetDocumentModele(FDocumentModele);
    if (FDocumentModele && FDocumentModele.DocumentElement())
        ANoeud = SelectionnerNoeud(FDocumentModele.DocumentElement(), ANom);
    if (!ANoeud) return false;
    // Warns the caller that the node belongs to the model document: a change made to it is not
    // saved, since EcrireFichier writes FDocument alone. GetOuCreerNoeud gives a node that is
    // saved.
    ADansCopieSecours = true;
    AVersion = version(ANoeud);
    return true;
}

TNoeudDOM TPersistanceParametresApplicatif::GetOuCreerNoeud(const QString& ANom, int32_t AVersion, bool ARecreer)
{
    const TNoeudDOM racine = GetNodeRoot();
    TNoeudDOM noeud = SelectionnerNoeud(racine, ANom);
    // Recreating drops the old section with all its content; without ARecreer an existing section
    // comes back as it stands.
    if (ARecreer && noeud) {
        TXMLUtils::SupprimerNoeud(noeud);
        noeud = TNoeudDOM();
    }
    if (!noeud) noeud = TXMLUtils::AjouterNoeudFils(racine, ANom);
    // Zero leaves the attribute untouched, so a section just created with 0 is read back as
    // version 1 by TryGetNoeud.
    if (AVersion != 0) noeud.SetAttribute(QLatin1String(AttributVersion), QString::number(AVersion));
    return noeud;
}

void TPersistanceParametresApplicatif::ReInitialiserDocument(bool AConserverAncienFichier)
{
    if (AConserverAncienFichier) {
        const QString copie = NomFichierDate(FNomFichier, QDateTime::currentDateTime());
        // A copy already made in the same minute is kept, because it holds the older content; a
        // second reset would replace it with an almost empty file.
        if (!FStockage->Existe(copie)) FStockage->Copier(FNomFichier, copie);
    }
    TDocumentDOM document = TXMLUtils::NouveauDocument();
    InitialiserDocument(document);
    FDocument = document;
    // This is an ordinary save: with a listener set and a changed date on disk, it is skipped and
    // the new document stays in memory only.
    EcrireFichier();
}

void TPersistanceParametresApplicatif::EffacerCorruption()
{
    // The file has to go as well as the flag, because LireFichier raises the flag again whenever
    // it finds that file.
    FStockage->Supprimer(NomFichierCorrompu(FNomFichier));
    FCorrompu = false;
}

void TPersistanceParametresApplicatif::SetAvecServiceVelloriaSurveillance(bool AAvecServiceVelloria)
{
    // Asking for the state already in force does nothing, so the service is not registered twice
    // and the branch below always has a watcher to stop.
    if (AAvecServiceVelloria == bool(FServiceSurveillance)) return;
    if (AAvecServiceVelloria) {
        const RefPtr<ITraitementSurModificationFichier> lien(NewObject<TTraitementModifExternePersistanceApplicatif>(this));
        const RefPtr<TSurveillantModificationFichier> surveillant(NewObject<TSurveillantModificationFichier>(
            FNomFichier, lien.Get(), WinErr::FILE_NOTIFY_CHANGE_LAST_WRITE));
        FServiceSurveillance = surveillant.Get();
        TServicesApplication::Ajouter(FServiceSurveillance.Get(), TypeDeclenchementServiceVelloria::dsvIdle,
                                      TypePrioriteServiceVelloria::psvIndifferent, true);
    } else {
        // The watcher is stopped first, then cut from this object, then taken off the services;
        // the reference is dropped last because each of these steps uses it.
        FServiceSurveillance->SetActif(false);
        // The link points back here without a count: cut it before this object goes.
        FServiceSurveillance->LibererTraitement();
        TServicesApplication::Enlever(FServiceSurveillance.Get());
        FServiceSurveillance = nullptr;
    }
}

void TPersistanceParametresApplicatif::VerifierModifExterne()
{
    if (!FTraitementModifExterne) return;
    const TDateTime date = FStockage->DateModification(FNomFichier);
    // This object's own saves can wake the watcher too, but EcrireFichier has already stored their
    // date, so they end here.
    if (date == FDateFichier) return;
    // Stored before the call, so that a second signal for the same change, or a save made by the
    // listener, does not report it again.
    FDateFichier = date;
    FTraitementModifExterne->SurModificationExterne(this, false);
}
