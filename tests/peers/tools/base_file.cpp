// Peer-check tool for the base file.
//   write <path>: writes a base of three items (ALPHA 1 2 3, BETA empty, GAMMA -7), identifier
//          "PAIR-ESSAI", then two batches of commands "AJ" (ALPHA 4; BETA 10 and 11).
//   read <path>...: reads each base and answers "ok <json>" (items, product, country, identifier,
//          version, messages) or "erreur <class>: <message>".
//   hold <path> <mode>: opens the file with that mode, answers "ready" and waits for a line.
#include "database/base/FichierNetBaseEssai_testsupport.h"
#include "core/Exception.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <iostream>
#include <string>

namespace {

struct TBase
{
    std::unique_ptr<TNetBaseFichierEssai, FreeObjectDeleter> Base{NewObject<TNetBaseFichierEssai>()};
    TNetDonneeValeursEssai* Alpha = Base->AjouterDonnee(QStringLiteral("ALPHA"));
    TNetDonneeValeursEssai* Beta = Base->AjouterDonnee(QStringLiteral("BETA"));
    TNetDonneeValeursEssai* Gamma = Base->AjouterDonnee(QStringLiteral("GAMMA"));
    std::unique_ptr<TFichierNetBase, FreeObjectDeleter> Fichier;
    explicit TBase(const QString& AChemin) : Fichier(CreerFichierEssai(Base.get(), AChemin)) {}
};

int Ecrire(const QString& AChemin)
{
    TBase b(AChemin);
    b.Base->Identifiant = QStringLiteral("PAIR-ESSAI");
    b.Alpha->Valeurs = {1, 2, 3};
    b.Gamma->Valeurs = {-7};
    if (const RefPtr<IResultat> r = b.Fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture)) return 2;
    RefPtr<IResultat> r;
    b.Fichier->Ecrire(r, nullptr, 0, 0.0, false, false, false, nullptr, true);
    b.Fichier->EcrireCommandes({SerialiserAjoutEssai(b.Alpha, 4, 1, 1)});
    b.Fichier->EcrireCommandes({SerialiserAjoutEssai(b.Beta, 10, 2, 2), SerialiserAjoutEssai(b.Beta, 11, 2, 2)});
    return 0;
}

QJsonArray Valeurs(const TNetDonneeValeursEssai* ADonnee)
{
    QJsonArray a;
    for (int32_t v : ADonnee->Valeurs) a.append(v);
    return a;
}

int Lire(const QString& AChemin)
{
    TBase b(AChemin);
    // the older layouts carry commands too
    b.Base->AccepteConversion = true;
    try {
        if (const RefPtr<IResultat> r = b.Fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, false)) {
            std::cout << "erreur " << r->GetMessage().toStdString() << std::endl;
            return 0;
        }
        const RefPtr<IResultat> r = b.Fichier->Lire(0, nullptr, nullptr);
        QJsonArray messages;
        if (r)
            for (const auto& s : r->GetTousSousResultats()) messages.append(s->GetMessage());
        QJsonArray version;
        for (uint32_t n : b.Base->VersionFichier.Numeros) version.append(double(n));
        const QJsonObject o{{"ALPHA", Valeurs(b.Alpha)},
                            {"BETA", Valeurs(b.Beta)},
                            {"GAMMA", Valeurs(b.Gamma)},
                            {"produit", int(b.Base->Produit)},
                            {"pays", int(b.Base->Pays)},
                            {"identifiant", b.Base->Identifiant},
                            {"version", version},
                            {"messages", messages}};
        std::cout << "ok " << QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    } catch (const EResultat& e) {
        std::cout << "erreur " << e.ClassName() << ": "
                  << MessageCompletResultat(const_cast<EResultat&>(e).GetResultat().Get(), false, QStringLiteral(" | ")).toStdString()
                  << std::endl;
    } catch (const std::exception& e) {
        std::cout << "erreur " << TexteException(e).toStdString() << std::endl;
    }
    return 0;
}

int Tenir(const QString& AChemin, int32_t AMode)
{
    std::unique_ptr<TFichierReseau, FreeObjectDeleter> f(TFichierReseau::CreateFichier(AChemin, AMode, false, false, false));
    std::cout << "ready" << std::endl;
    std::string ligne;
    std::getline(std::cin, ligne);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const QString chemin = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == "write") return Ecrire(chemin);
    if (mode == "read") {
        for (int i = 2; i < argc; ++i) Lire(QString::fromLocal8Bit(argv[i]));
        return 0;
    }
    if (mode == "hold" && argc > 3) return Tenir(chemin, std::stoi(argv[3]));
    std::cerr << "usage: base_file write|read|hold <path> [mode]" << std::endl;
    return 2;
}
