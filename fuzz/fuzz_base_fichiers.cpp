// Arbitrary bytes as the sample bases' "ExConfig.ini" and as the search window's remembered
// element "RechercheFichiers": nothing may crash or hang; sections are listed once whatever
// their case, and the remembered history keeps at most its limit of folders, each one that
// exists.
#include "console/dataservers/FichierIni.h"
#include "console/dataservers/RechercheFichiers.h"
#include "serialisation/xml/DOM.h"
#include <QFileInfo>
#include <QSet>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    const TFichierIni ini = TFichierIni::DepuisTexte(octets);
    QSet<QString> vues;
    for (const QString& s : ini.Sections()) {
        if (vues.contains(s.toLower())) std::abort();
        vues.insert(s.toLower());
        ini.Lire(s, QStringLiteral("Chemin"));
        ini.LireBooleen(s, QStringLiteral("Archive"), false);
    }
    try {
        const TDocumentDOM document = TDocumentDOM::Charger(octets);
        if (document.DocumentElement()) {
            TStockageParametresRechercherBases parametres(nullptr);
            parametres.ChargerDepuisNoeud(document.DocumentElement());
            if (parametres.FHistoRepertoires.size() > TStockageParametresRechercherBases::MaxHistorique) std::abort();
            for (const QString& d : parametres.FHistoRepertoires)
                if (!QFileInfo(d).isDir()) std::abort();
        }
    } catch (const std::exception&) {
        // not XML: the window starts with an empty history
    }
    return 0;
}
