// Writes XML files the way the program does, for a peer to read them. Usage:
//   peer_tool_xml_files trees <folder>     property trees given as {file name: tree} JSON on stdin,
//                                          each under "Options"
//   peer_tool_xml_files families <folder>  the option file of every family, with a few values
//                                          changed; prints {file name: tree} as JSON
// A tree in JSON is a list of {"nom", "tag", "val"}: numbers as decimal text (doubles in a form
// that reads back exactly), Booleans as JSON Booleans, strings as JSON strings, sets and blobs as
// hexadecimal text, nested trees as lists.
#include "serialisation/optionsets/FamillesOptions.h"
#include "serialisation/xml/SauvegardeurXML.h"
#include "serialisation/xml/XMLUtils.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <memory>

namespace {

using TypeTypeProp = TProprietes::TypeTypeProp;
using TypeValeurProp = TProprietes::TypeValeurProp;

// Rebuilds a property tree from its JSON list, calling itself for nested lists. Entries are set in
// list order, and an empty list gives a tree to which nothing was added.
TProprietes Arbre(const QJsonArray& AEntrees)
{
    TProprietes p;
    for (const QJsonValue& e : AEntrees) {
        const QJsonObject o = e.toObject();
        const QString nom = o["nom"].toString();
        const QString tag = o["tag"].toString();
        // Empty for Booleans and nested lists, whose JSON value isn't a string; those two branches
        // go back to the raw value instead.
        const QString val = o["val"].toString();
        // Decoded for every entry but used only by sets and blobs: "0500" gives the two bytes 05
        // and 00, and their count becomes the size passed on.
        const QByteArray octets = QByteArray::fromHex(val.toLatin1());
        TypeValeurProp v;
        // The tag alone picks the value's type, since numbers all arrive as text. The last branch
        // takes "Proprietes" and also any tag not listed, reading the value as a nested list.
        if (tag == u"Integer") v = TypeValeurProp(val.toInt());
        else if (tag == u"Cardinal") v = TypeValeurProp(val.toUInt());
        else if (tag == u"Int64") v = TypeValeurProp(int64_t(val.toLongLong()));
        else if (tag == u"Double") v = TypeValeurProp(val.toDouble());
        else if (tag == u"TDateTime") v = TypeValeurProp::CreateTDateTime(val.toDouble());
        else if (tag == u"Boolean") v = TypeValeurProp(o["val"].toBool());
        else if (tag == u"String") v = TypeValeurProp(val);
        else if (tag == u"Set") v = TypeValeurProp::CreateSet(int32_t(octets.size()), octets.constData());
        else if (tag == u"Blob") v = octets.isEmpty() ? TypeValeurProp::CreateBlobVide() : TypeValeurProp::CreateBlob(octets.constData(), int32_t(octets.size()));
        else v = TypeValeurProp(Arbre(o["val"].toArray()));
        p.SetValeur(nom, v, false);
    }
    return p;
}

// The reverse of Arbre: turns a tree into the JSON list, in the tree's own numbering order,
// descending into nested trees by recursion.
QJsonArray Json(const TProprietes& AProps)
{
    // Indexed by the ordinal of the value's type, so the order here must follow the enumeration's;
    // a type added or moved there needs the same change here. The spellings are also the ones
    // Arbre compares with.
    static const char* const tags[] = {"Integer", "Cardinal", "Int64", "Double", "String", "Boolean", "Proprietes", "Set",
                                       "Blob",    "TDateTime"};
    QJsonArray r;
    for (int32_t i = 0; i < AProps.NbProprietes(); ++i) {
        QString nom;
        TypeValeurProp v;
        AProps.GetPropNumero(i, nom, v);
        QJsonObject o{{"nom", nom}, {"tag", QString::fromLatin1(tags[Ordinal(v.TypeProp)])}};
        switch (v.TypeProp) {
        // Integers go out as text because a JSON number is commonly read as a double, which is
        // exact only up to 2^53: 9007199254740993 would come back as 9007199254740992.
        case TypeTypeProp::tvInteger: o["val"] = QString::number(v.VInteger); break;
        case TypeTypeProp::tvCardinal: o["val"] = QString::number(v.VCardinal); break;
        case TypeTypeProp::tvInt64: o["val"] = QString::number(v.VInt64); break;
        case TypeTypeProp::tvDouble:
        // 17 significant digits are enough to get the same double back; 0.1 is written
        // 0.10000000000000001. Dates share this branch, their value being held as a double too.
        case TypeTypeProp::tvTDateTime: o["val"] = QString::number(v.VDouble, 'g', 17); break;
        case TypeTypeProp::tvBoolean: o["val"] = v.VBoolean; break;
        case TypeTypeProp::tvString: o["val"] = v.VersString(); break;
        // Always 32 bytes, so 64 hexadecimal digits, whatever size the set was created with.
        case TypeTypeProp::tvSet: o["val"] = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(v.VSet.data()), 32).toHex()); break;
        case TypeTypeProp::tvBlob: o["val"] = QString::fromLatin1(v.VBuffer.toHex()); break;
        case TypeTypeProp::tvProprietes: o["val"] = Json(v.VProprietes); break;
        }
        r.append(o);
    }
    return r;
}

// Writes one XML file per member of the JSON object on stdin, the member's name serving as the
// file name inside the folder. Returns 2 if stdin can't be opened.
int EcrireArbres(const QString& ADossier)
{
    QFile entree;
    if (!entree.open(stdin, QIODevice::ReadOnly)) return 2;
    const QJsonObject arbres = QJsonDocument::fromJson(entree.readAll()).object();
    for (auto i = arbres.begin(); i != arbres.end(); ++i) {
        const TProprietes p = Arbre(i.value().toArray());
        // A new document for each tree, so that nothing from one file can end up in the next.
        TDocumentDOM d = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("Options"));
        TSauvegardeurXML::EcrireXML(p, d.DocumentElement());
        TXMLUtils::SauverDocument(d, ADossier + QLatin1Char('/') + i.key());
    }
    return 0;
}

// Changes a few global options, has each family's wrapper save its file, then prints the values
// the wrappers hold, for comparison with what a reader finds in the files.
int EcrireFamilles(const QString& ADossier)
{
    // Set before any wrapper exists, so that the files go to the given folder.
    TOptionsWrapper::DefinirRepertoireOptions(ADossier);
    // Characters that XML must escape (<, &), both kinds of quotes, and a letter outside ASCII.
    GOptionsLibrairies.GestionThemesVCL.fichier = QStringLiteral("C:\\Thèmes\\<sombre> & \"clair\" 'x'.vsf");
    // The lowest 32-bit integer, written as a subtraction because 2147483648 alone doesn't fit an
    // int.
    GOptionsLibrairies.resultatbase.profondeurpileappels = -2147483647 - 1;
    // Leading and trailing blanks, which a reader that trims text would lose.
    GOptionsCommunProduits.SMS.RacineServeurTest = QStringLiteral("  espaces autour  ");
    // The highest 32-bit unsigned value; read as a signed integer it would overflow or turn into
    // -1.
    GOptionsCommunProduits.IdentUtilisateurSimuleConsoleHebergement = 4294967295u;
    // A tab inside the text, which a reader that normalises white space would turn into a blank.
    GOptionsDebug.DebugPlacesDontTracerValeurs = QStringLiteral("1,-2\t3");
    std::unique_ptr<TOptionsWrapper, FreeObjectDeleter> jeux[] = {
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperLibrairies>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperAdminServeur>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperCommunProduits>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperCommunProduitsFichiersInternet>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperDebug>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperTest>()),
    };
    QJsonObject r;
    for (const auto& jeu : jeux) {
        // Comes after the changes to the globals above and before saving; the order of these steps
        // matters.
        jeu->Initialiser();
        jeu->ToFile();
        // Taken from the wrapper's values in memory, not read back from the file, so the JSON is
        // an independent reference. The key is the bare file name, without the folder.
        r[QFileInfo(jeu->FichierSauvegarde()).fileName()] = Json(jeu->FValeurOptions);
    }
    std::fputs(QJsonDocument(r).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}

} // namespace

// Runs the command named by the first argument on the folder given second. Exit codes: 0 when
// done, 1 for an exception, whose text goes to stderr to keep stdout for the JSON, and 2 for a
// wrong argument count or an unknown command.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    const QString commande = QString::fromLocal8Bit(argv[1]);
    const QString chemin = QString::fromLocal8Bit(argv[2]);
    try {
        if (commande == u"trees") return EcrireArbres(chemin);
        if (commande == u"families") return EcrireFamilles(chemin);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
