/*
 * Keeps a user's settings in two separate ways: as bytes on disk beside the base, and as objects
 * in memory. On the disk side, one naming routine gives both the settings path and the imported
 * path, so the two files differ only by extension; reading joins them into one stream, and saving
 * replaces the first and then deletes the second. On the memory side, a dictionary maps a class to
 * a list of named objects. A class has to be declared before objects of it can be added, and a
 * look-up can then build a missing object through the instantiator recorded at declaration.
 */
#include "sessions/types/PersonnalisationsUtilisateur.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/Stream.h"
#include "core/EcritureAtomique.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// The placeholders are filled in order: first the path, then the error text of the Qt file object.
VW_RESOURCESTRING(SEnregistrementFichierImpossible, "Impossible d'enregistrer le fichier \"%s\". %s");
VW_RESOURCESTRING(SCreationDossierImpossible, "Impossible de créer le dossier \"%s\".");
VW_RESOURCESTRING(SSuppressionFichierImpossible, "Impossible de supprimer le fichier \"%s\". %s");
VW_RESOURCESTRING(SFichierImporteTropGros, "Le fichier \"%s\" est trop volumineux.");
VW_RESOURCESTRING(SDeclarationPrecoceObligatoire, "Déclaration précoce obligatoire");
VW_RESOURCESTRING(SObjetPUIntrouvable, "Objet de classe %s et de nom %s introuvable");

namespace {

const QString DossierUtilisateurs = QStringLiteral("UTILISATEURS");

// Builds a path from the base's own path and the three keys in lower-case hexadecimal, padded with
// zeros to 2, 8 and 2 digits. User 42 gives "0000002a". The widths are minimums, and the fixed
// order of the keys is what lets a later call find the same file again.
QString NomFichier(const QString& ANomBase, TypeGenreUtilisateur AGenre, uint32_t AIdent,
                   TypeProduitVelloriaWorks AClient, const QString& AExtension)
{
    // the base's folder and its file name without extension, trimmed
    const qsizetype separateur = ANomBase.lastIndexOf(u'/');
    // Without a slash, lastIndexOf gives -1, so left(0) is empty and mid(0) is the whole name:
    // "Lycee" leads to the relative path "Lycee/UTILISATEURS/...".
    const QString dossier = ANomBase.left(separateur + 1);
    QString nom = ANomBase.mid(separateur + 1);
    // The dot is sought in the file name alone, so a dot in a folder name cuts nothing. Only the
    // last extension goes: "Lycee.v2.mrl" keeps "Lycee.v2".
    const qsizetype point = nom.lastIndexOf(u'.');
    if (point >= 0) nom.truncate(point);
    return dossier + nom.trimmed() + u'/' + DossierUtilisateurs + u'/' +
           QStringLiteral("%1_%2_%3.%4")
               .arg(Ordinal(AGenre), 2, 16, QLatin1Char('0'))
               .arg(AIdent, 8, 16, QLatin1Char('0'))
               .arg(Ordinal(AClient), 2, 16, QLatin1Char('0'))
               .arg(AExtension);
}

QByteArray LireFichier(const QString& ANom)
{
    TFileStream flux(ANom, ModesFichier::fmOpenRead);
    const int64_t taille = flux.GetSize();
    // The buffer starts uninitialised, so its whole content must come from the ReadBuffer call for
    // exactly the size just measured.
    QByteArray octets(qsizetype(taille), Qt::Uninitialized);
    flux.ReadBuffer(octets.data(), taille);
    return octets;
}

// Writes the low byte first whatever the machine's own byte order. 0x506D6946 is appended as 46 69
// 6D 50, which reads "FimP" in the file.
void AjouterLittleEndian(QByteArray& AOctets, uint32_t AValeur)
{
    for (int32_t i = 0; i < 4; ++i) AOctets.append(char(AValeur >> (8 * i) & 0xFF));
}

} // namespace

QString TGestionnaireFluxPersonnalisationsUtilisateur::NomFichierPersonnalisations(
    const QString& ANomBase, TypeGenreUtilisateur AGenreUtilisateur, uint32_t AIdentUtilisateur,
    TypeProduitVelloriaWorks AGenreClient)
{
    return NomFichier(ANomBase, AGenreUtilisateur, AIdentUtilisateur, AGenreClient, QStringLiteral("util"));
}

QString TGestionnaireFluxPersonnalisationsUtilisateur::NomFichierImporte(const QString& ANomBase,
                                                                         TypeGenreUtilisateur AGenreUtilisateur,
                                                                         uint32_t AIdentUtilisateur,
                                                                         TypeProduitVelloriaWorks AGenreClient)
{
    return NomFichier(ANomBase, AGenreUtilisateur, AIdentUtilisateur, AGenreClient, QStringLiteral("imp"));
}

// Only reads: both files stay as they are, so repeated calls give the same merged stream until
// SauverFlux runs. With 8 settings bytes and 6 imported bytes the result is 8 + 4 + 4 + 6 = 22
// bytes.
QByteArray TGestionnaireFluxPersonnalisationsUtilisateur::RecupererFlux(const QString& ANomBase,
                                                                        TypeGenreUtilisateur AGenreUtilisateur,
                                                                        uint32_t AIdentUtilisateur,
                                                                        TypeProduitVelloriaWorks AGenreClient)
{
    const QString nom = NomFichierPersonnalisations(ANomBase, AGenreUtilisateur, AIdentUtilisateur, AGenreClient);
    if (!QFileInfo(nom).isFile()) return {};
    QByteArray flux = LireFichier(nom);
    const QString importe = NomFichierImporte(ANomBase, AGenreUtilisateur, AIdentUtilisateur, AGenreClient);
    if (QFileInfo(importe).isFile()) {
        const QByteArray octets = LireFichier(importe);
        // the block's length is 32 bits
        if (uint64_t(octets.size()) > UINT32_MAX)
            throw EWriteError(Format(LoadResString(SFichierImporteTropGros), importe));
        // Tag, length, then bytes: a reader needs the length before the block to know where it
        // ends, and this order is part of the stream's format.
        AjouterLittleEndian(flux, MarqueFluxImporte);
        AjouterLittleEndian(flux, uint32_t(octets.size()));
        flux.append(octets);
    }
    return flux;
}

// The order is folder, settings file, then imported file. Any failure in the first two steps
// raises before the deletion is reached, so the imported bytes are still there for another
// attempt.
void TGestionnaireFluxPersonnalisationsUtilisateur::SauverFlux(const QByteArray& AFlux, const QString& ANomBase,
                                                               TypeGenreUtilisateur AGenreUtilisateur,
                                                               uint32_t AIdentUtilisateur,
                                                               TypeProduitVelloriaWorks AGenreClient)
{
    const QString nom = NomFichierPersonnalisations(ANomBase, AGenreUtilisateur, AIdentUtilisateur, AGenreClient);
    const QString dossier = QFileInfo(nom).path();
    // mkpath also makes missing parent folders and succeeds when the folder already exists, so no
    // prior test is needed.
    if (!QDir().mkpath(dossier)) throw EFCreateError(Format(LoadResString(SCreationDossierImpossible), dossier));
    QSaveFile fichier(nom);
    // The tests run left to right and stop at the first failure, so ValiderFichier is reached only
    // after a complete write. A short write or -1 differs from AFlux.size() and is refused. A
    // QSaveFile destroyed without being committed drops its temporary file and leaves the former
    // settings untouched.
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(AFlux) != AFlux.size() || !ValiderFichier(fichier))
        throw EFCreateError(Format(LoadResString(SEnregistrementFichierImpossible), {nom, fichier.errorString()}));
    // merged into the settings just written: it must not be merged a second time
    QFile importe(NomFichierImporte(ANomBase, AGenreUtilisateur, AIdentUtilisateur, AGenreClient));
    // The usual case is that no imported file waits, hence the existence test: remove() on an
    // absent file would return false and raise for nothing.
    if (importe.exists() && !importe.remove())
        throw EFCreateError(
            Format(LoadResString(SSuppressionFichierImpossible), {importe.fileName(), importe.errorString()}));
}

// --- personalisation objects

TPersonnalisationUtilisateur::TPersonnalisationUtilisateur(uint16_t ANumero1, uint16_t ANumero2, const QString& ANom,
                                                           TypeNaturePersistance APersistance)
    : inherited(false), FNumero1(ANumero1), FNumero2(ANumero2), FNom(ANom), FPersistance(APersistance)
{
}

// The name is filled in here rather than in the constructor because, while a base constructor
// runs, virtual calls do not yet reach the derived class.
void TPersonnalisationUtilisateur::AfterConstruction()
{
    inherited::AfterConstruction();
    if (FNom.isEmpty()) FNom = ClassName();
}

TPersonnalisationsUtilisateur_::TPersonnalisationsUtilisateur_() = default;

TPersonnalisationsUtilisateur_::~TPersonnalisationsUtilisateur_()
{
    // the single objects first, then the dictionary frees the lists it owns
    FListePU.clear();
}

// DeclarerPUs is pure virtual here, so it cannot be called from this class's constructor; it waits
// until the descendant is fully built, its members included.
void TPersonnalisationsUtilisateur_::AfterConstruction()
{
    inherited::AfterConstruction();
    DeclarerPUs();
}

// Creates the empty list for a class and records how to make its objects. Both are needed: the
// list lets AjouterPUMultiple accept an object, the record lets TrouverPU create one.
void TPersonnalisationsUtilisateur_::DeclarerPUMultiple(TClass AClassType, const QStringList& AMasques,
                                                        IInstanciateurPU* AInstanciateur)
{
    std::unique_ptr<TListePersonnalisationsUtilisateur, FreeObjectDeleter> liste(
        NewObject<TListePersonnalisationsUtilisateur>());
    // The list stays guarded until the dictionary has accepted it, so a refused duplicate frees
    // it. The record is added last, so a refused declaration does not change the instantiator
    // already in use.
    EnregistrerObjet(AClassType, liste.get(), true);
    liste.release();
    FListePUM.push_back({AClassType, AMasques, RefPtr<IInstanciateurPU>(AInstanciateur)});
}

void TPersonnalisationsUtilisateur_::AjouterPUMultiple(TPersonnalisationUtilisateur* AObjet)
{
    // The list is chosen by the object's run-time class, not by a class the caller names. The cast
    // relies on the dictionary entry being the list type registered by DeclarerPUMultiple.
    auto* liste = static_cast<TListePersonnalisationsUtilisateur*>(Get_(AObjet->ClassType(), true));
    if (!liste) throw Exception(LoadResString(SDeclarationPrecoceObligatoire));
    liste->Objets.emplace_back(AObjet);
}

RefPtr<IInstanciateurPU> TPersonnalisationsUtilisateur_::GetInstanciateurPU(TClass AClassType) const
{
    RefPtr<IInstanciateurPU> r;
    // The loop runs to the end without a break, which is how a later record overrides an earlier
    // one.
    for (const TypeInfosPUMultiple& d : FListePUM)
        if (d.ClassType == AClassType) r = d.Instanciateur;
    return r;
}

// Looks in the class's list first, then creates if allowed, then reports absence. The returned
// pointer is borrowed: the object belongs to the list and lives no longer than it.
TPersonnalisationUtilisateur* TPersonnalisationsUtilisateur_::TrouverPU(TClass AClassType, const QStringList& ANom,
                                                                        bool APermissif, bool ACreer)
{
    const QString nom = ANom.join(u'/');
    auto* liste = static_cast<TListePersonnalisationsUtilisateur*>(Get_(AClassType, APermissif));
    // a permissive look-up of a class never declared finds nothing and makes nothing
    if (!liste) return nullptr;
    // A linear, case-sensitive comparison of the joined name: {"Groupes", "Profils"} looks for
    // "Groupes/Profils", and "utilisateurs" does not match "Utilisateurs".
    for (const auto& o : liste->Objets)
        if (o->Nom() == nom) return o.get();
    // Without ACreer the pointer stays null, so a class declared with a null instantiator and a
    // call that may not create share the same "not found" path below.
    const RefPtr<IInstanciateurPU> instanciateur = ACreer ? GetInstanciateurPU(AClassType) : RefPtr<IInstanciateurPU>();
    if (instanciateur) {
        // The object is guarded while it is initialised and added. If either step raises, it is
        // freed here; release() comes only once the list owns it, so it is never freed twice.
        std::unique_ptr<TPersonnalisationUtilisateur, FreeObjectDeleter> objet(instanciateur->Instancier(nom));
        objet->Initialiser();
        AjouterPUMultiple(objet.get());
        return objet.release();
    }
    if (APermissif) return nullptr;
    throw Exception(Format(LoadResString(SObjetPUIntrouvable), {QString::fromLatin1(AClassType->Nom), nom}));
}
