/*
 * Finds, reads and writes saved import formats by name, and lets the user choose their files in
 * dialogs. A name is turned into a path from FDossier and FCheminChoisi, which the dialogs move
 * together, so a choice made there decides where later reads and writes go. Reading and writing
 * pass through the file chooser, while the conversion between bytes and property tree is static
 * and touches no file. A failed read comes back as false; a failed write ends as a message to the
 * user.
 */
#include "baseutilisateurs/import/GestionFormatImportExportDesUtilisateurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "serialisation/xml/DOM.h"
#include "serialisation/xml/SauvegardeurXML.h"
#include "serialisation/xml/XMLUtils.h"
#include <QDir>
#include <QFileInfo>

VW_RESOURCESTRING(SOuvrirFormat, "Ouvrir le format");
VW_RESOURCESTRING(SEnregistrerFormatSous, "Enregistrer le format sous");
VW_RESOURCESTRING(SFichiersFormatImport, "Fichiers de format d'import");
VW_RESOURCESTRING(SFichierAccessibleEcriture, "Le fichier doit être accessible en écriture");
VW_RESOURCESTRING(SSauvegardeImpossible, "Sauvegarde impossible");

namespace {

// LireOctets compares this name with its exact case, so a root written "import" is refused;
// changing it would make the existing files unreadable.
const QString RacineFormat = QStringLiteral("IMPORT");
} // namespace

const QString TGestionFormatImportExportDesUtilisateurs::ExtensionFormat = QStringLiteral("XML");

// The path counts as chosen from the start, without any dialog: "/f/DefautImport.xml" makes "/f/"
// the folder and ties the name "DefautImport" to that file as spelled.
TGestionFormatImportExportDesUtilisateurs::TGestionFormatImportExportDesUtilisateurs(IGUIChoixFichier* AChoixFichier,
                                                                                     const QString& AChemin)
    : inherited(true), FChoixFichier(AChoixFichier), FDossier(DossierDe(AChemin)), FCheminChoisi(AChemin)
{
}

QString TGestionFormatImportExportDesUtilisateurs::DossierDe(const QString& AChemin)
{
    if (AChemin.isEmpty()) return {};
    // Either separator may come last, and a missing one gives -1, so the maximum finds the last of
    // both: "C:\a/b.XML" gives "C:\a/". A bare file name has no folder.
    const qsizetype separateur = std::max(AChemin.lastIndexOf(u'/'), AChemin.lastIndexOf(u'\\'));
    return separateur < 0 ? QString() : AChemin.left(separateur + 1);
}

QString TGestionFormatImportExportDesUtilisateurs::CheminCompose(const QString& ANom) const
{
    // An empty folder stays empty, which gives a path relative to the current directory; adding
    // "/" there would point to the root.
    QString r = FDossier;
    if (!r.isEmpty() && !r.endsWith(u'/') && !r.endsWith(u'\\')) r += u'/';
    return r + ANom + u'.' + ExtensionFormat;
}

bool TGestionFormatImportExportDesUtilisateurs::EstCheminChoisi(const QString& ANom) const
{
    // The name is compared with its exact case and without the last extension alone: "a.b.xml"
    // answers to "a.b".
    return !FCheminChoisi.isEmpty() && DossierDe(FCheminChoisi) == FDossier && QFileInfo(FCheminChoisi).completeBaseName() == ANom;
}

QString TGestionFormatImportExportDesUtilisateurs::CheminFormat(const QString& ANom) const
{
    // the path the administrator chose keeps its own case ("Essai.xml" stays "Essai.xml")
    if (EstCheminChoisi(ANom) && QFileInfo::exists(FCheminChoisi)) return FCheminChoisi;
    const QString compose = CheminCompose(ANom);
    if (QFileInfo::exists(compose)) return compose;
    // a file named with another case, as file systems that ignore case let people write them
    const QString cherche = ANom + u'.' + ExtensionFormat;
    const QDir dossier(FDossier.isEmpty() ? QStringLiteral(".") : FDossier);
    for (const QString& nom : dossier.entryList(QDir::Files | QDir::Hidden))
        if (nom.compare(cherche, Qt::CaseInsensitive) == 0) return DossierDe(compose) + nom;
    // Nothing was found: the composed path is still returned, for a first write, so a result here
    // does not mean that the file exists.
    return compose;
}

QString TGestionFormatImportExportDesUtilisateurs::CheminEcriture(const QString& ANom) const
{
    // The chosen path is used even when the file does not exist yet. Through CheminFormat, a new
    // "Essai.xml" picked in the save dialog would be written as "Essai.XML".
    return EstCheminChoisi(ANom) ? FCheminChoisi : CheminFormat(ANom);
}

TypeDefinitionsFiltre TGestionFormatImportExportDesUtilisateurs::Filtres()
{
    return TypeDefinitionsFiltre::Create(
        {TypeDefinitionFiltre::Create(LoadResString(SFichiersFormatImport), u'.' + ExtensionFormat)}, false);
}

bool TGestionFormatImportExportDesUtilisateurs::LireOctets(const QByteArray& AOctets, TProprietes& AProprietes)
{
    if (AOctets.size() > TailleMaxFichier) return false;
    try {
        // the loader refuses document types, loads no DTD, substitutes no entity, opens no network
        const TDocumentDOM document = TDocumentDOM::Charger(AOctets);
        const TNoeudDOM racine = document.DocumentElement();
        if (!racine || racine.NodeName() != RacineFormat) return false;
        // Reads into a separate tree, because LireXML may raise halfway; the caller's tree is
        // replaced only once the whole document has been read.
        TProprietes lues;
        TSauvegardeurXML::LireXML(lues, racine);
        AProprietes = lues;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QByteArray TGestionFormatImportExportDesUtilisateurs::EnOctets(const TProprietes& AProprietes)
{
    const TDocumentDOM document = TXMLUtils::NouveauDocumentAvecRacine(RacineFormat);
    TSauvegardeurXML::EcrireXML(AProprietes, document.DocumentElement());
    return TXMLUtils::DocumentEnOctets(document);
}

// A missing file, a refused one and an exception all give false, so the caller cannot tell them
// apart.
bool TGestionFormatImportExportDesUtilisateurs::LireFormat(const QString& ANom, TProprietes& AProprietes)
{
    if (!FChoixFichier) return false;
    const QString chemin = CheminFormat(ANom);
    try {
        if (!FChoixFichier->FichierExiste(chemin, false)) return false;
        QByteArray octets;
        if (!FChoixFichier->LireFichier(chemin, octets)) return false;
        return LireOctets(octets, AProprietes);
    } catch (const std::exception&) {
        return false;
    }
}

void TGestionFormatImportExportDesUtilisateurs::EcrireFormat(const QString& ANom, const TProprietes* AProprietes)
{
    if (!AProprietes) return;
    try {
        // Throws so that a missing chooser takes the same way to the user as a refused write, in
        // the catch below.
        if (!FChoixFichier) throw Exception(LoadResString(SFichierAccessibleEcriture));
        // a format may hold the directory's password
        if (!FChoixFichier->EcrireFichier(CheminEcriture(ANom), EnOctets(*AProprietes), true))
            throw Exception(LoadResString(SFichierAccessibleEcriture));
    } catch (const std::exception& e) {
        MessageInformationSansTitre(TexteException(e));
    }
}

bool TGestionFormatImportExportDesUtilisateurs::OuvrirFormat(QWidget*, const QRect&, QString& ANomFichier,
                                                             TProprietes& AProprietes)
{
    if (!FChoixFichier) return false;
    QString nom = ANomFichier;
    if (!FChoixFichier->ChoisirFichier(nom, true, LoadResString(SOuvrirFormat), QString(), FDossier, ExtensionFormat, Filtres()))
        return false;
    // Must come before LireFormat, which finds the file through these two members. A file that
    // turns out not to be a format therefore gives false with the folder, the chosen path and
    // ANomFichier already moved; a cancelled dialog changes none of them.
    FDossier = DossierDe(nom);
    FCheminChoisi = nom;
    ANomFichier = nom;
    return LireFormat(QFileInfo(nom).completeBaseName(), AProprietes);
}

// Settles the destination and writes no format: a later EcrireFormat under the file's base name
// goes there through CheminEcriture.
bool TGestionFormatImportExportDesUtilisateurs::EnregistrerFormatSous(QWidget*, const QRect&, QString& ANomFichier)
{
    if (!FChoixFichier) return false;
    QString nom = ANomFichier;
    if (!FChoixFichier->ChoisirFichierPourSauvegarde(nom, false, LoadResString(SEnregistrerFormatSous), QString(), FDossier,
                                                     ExtensionFormat, Filtres()))
        return false;
    // The second argument asks whether the file can be written. The check precedes the
    // assignments, so a refusal leaves the folder, the chosen path and the caller's name as they
    // were.
    if (!FChoixFichier->FichierExiste(nom, true)) {
        MessageInformation(LoadResString(SFichierAccessibleEcriture), LoadResString(SSauvegardeImpossible));
        return false;
    }
    FDossier = DossierDe(nom);
    FCheminChoisi = nom;
    ANomFichier = nom;
    return true;
}
