// The column chooser's texts for the peer checks, driven by its first argument: "ordre" reads
// column titles, one per line, from its standard input, gives them to a chooser as the long
// titles of hidden columns and prints the titles in the order of its hidden list (every column
// sorted by title, case ignored, with the French locale); "html" prints one JSON object with
// the explanation of the cumulation box and the row texts of columns whose titles need encoding.
#include "CommunProduits/Affichage/dialogues/FicheCPChoixColonne.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "core/DictionnaireExtensions.h"
#include "core/containers/CollationService.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

TypeDescriptifColonne Colonne(int32_t ANumero, const QString& ATitre, bool AVisible)
{
    return TypeDescriptifColonne::Create(QStringLiteral("c%1").arg(ANumero), QString(), ATitre, QString(), AVisible,
                                         false, false, 0, 0);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    const RefPtr<IGestionCacheImages> cache(NewObject<TGestionCacheImages>(0, false));
    TSingletonDictionnaireExtensions::AjouterExtensions({GuidDInterface<IGestionCacheImages>()}, cache.Get());
    const RefPtr<IInstanciateurFicheChoixColonne> fabrique(NewObject<TInstanciateurFicheCPColonne>());
    QTextStream sortie(stdout);
    sortie.setEncoding(QStringConverter::Utf8);
    const QString mode = argc > 1 ? QString::fromUtf8(argv[1]) : QString();
    int code = 0;
    if (mode == QStringLiteral("ordre")) {
        QTextStream entree(stdin);
        entree.setEncoding(QStringConverter::Utf8);
        std::vector<TypeDescriptifColonne> colonnes;
        QString ligne;
        while (entree.readLineInto(&ligne))
            if (!ligne.isEmpty()) colonnes.push_back(Colonne(int32_t(colonnes.size()), ligne, false));
        const RefPtr<IFicheCPChoixColonne> r = fabrique->Instancier(nullptr);
        r->ConstruireAffichage(colonnes, 0, QString(), true, 0, 0, false);
        for (int32_t i = 1; i <= int32_t(colonnes.size()); ++i)
            sortie << r->GetDescriptifs().value(r->GetNomColonne(TypeListeSelection::Origine, i)).LibelleLong << '\n';
    } else if (mode == QStringLiteral("html")) {
        const QStringList titres{QStringLiteral("Nom & prénom"), QStringLiteral("<b>Classe</b>"),
                                 QStringLiteral("Moyenne > 10 \"réelle\""), QStringLiteral("Groupe d'options")};
        std::vector<TypeDescriptifColonne> colonnes;
        for (int32_t i = 0; i < titres.size(); ++i) colonnes.push_back(Colonne(i, titres[i], i % 2 == 0));
        colonnes[3].InfoOrnaFont = TypeInfoChar::CreateBasic(C_icon_question, clRed, TypeOrnaFontState::efsNormal,
                                                             TypeOrnaFontRatio::rNormal);
        const RefPtr<IFicheCPChoixColonne> r = fabrique->Instancier(nullptr);
        r->ConstruireAffichage(colonnes, 0, QString(), true, 0, 4, false);
        TFicheCPChoixColonne* f = TInstanciateurFicheCPColonne::Fiche(r.Get());
        QJsonArray lignes;
        const auto ajouter = [&](const QString& ATexte) {
            QString html = ATexte;
            int32_t largeur = 0;
            const bool marque = EstChaineHTML(html);
            LireMarqueChaineHTML(html, largeur, 0);
            lignes.append(QJsonObject{{QStringLiteral("marque"), marque}, {QStringLiteral("html"), html}});
        };
        for (int32_t i = 0; i < 2; ++i) ajouter(f->TexteLigneDestination(i));
        for (int32_t i = 0; i < 2; ++i) ajouter(f->TexteLigneOrigine(i));
        QJsonArray attendus;
        // In the lists' order: displayed 0 and 2, hidden (by title) 1 and 3.
        for (const int32_t i : {0, 2}) attendus.append(titres[i]);
        QStringList cachees{titres[1], titres[3]};
        std::sort(cachees.begin(), cachees.end(), [](const QString& A, const QString& B) { return ComparerChainesUtilisateur(A, B) < 0; });
        for (const QString& t : cachees) attendus.append(t);
        const QJsonObject o{{QStringLiteral("explication"), f->TexteDefinitionCumuls()},
                            {QStringLiteral("lignes"), lignes},
                            {QStringLiteral("titres"), attendus}};
        sortie << QJsonDocument(o).toJson(QJsonDocument::Compact) << '\n';
    } else {
        code = 2;
    }
    sortie.flush();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
    return code;
}
