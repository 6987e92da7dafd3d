// The selection dialog on a real X server. Arguments: the anchor's screen rectangle "x y w h",
// then "lignes <n>" (the list's lines, 5 by default), "bandeau <w>" (a w x 30 control above the
// list, which makes the dialog wide), "popup" (closes when it loses the activation; otherwise it
// stays until told). A host window 300 x 200 at (40, 40) owns the dialog. Once the dialog is
// shown the program prints "pret <X window id> <x> <y> <w> <h> <fx> <fy> <fw> <fh>" (Qt's
// geometry of the dialog, then of its frame) and "ailleurs <x> <y>" (a point of the host
// window); on "fermer" read from its standard input it closes the dialog as cancelled; when the
// run ends it prints "resultat <r>".
#include "CommunProduits/Affichage/listeselection/VWSelec.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

class TContenuSalles : public TContenuSelec
{
public:
    int32_t Nb = 5;
    bool MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) override { return true; }
    bool Remplir(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&, int32_t& ANbLignes, bool) override
    {
        ANbLignes = Nb;
        return false;
    }
    QString GetTexteCellule(TListeSelec*, int32_t, int32_t ALigne) override
    {
        return QStringLiteral("Salle %1").arg(101 + ALigne);
    }
};

void Dire(const QString& ATexte)
{
    std::printf("%s\n", qPrintable(ATexte));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromUtf8(argv[i]);
    if (args.size() < 4) {
        Dire(QStringLiteral("usage : selec_x11 x y largeur hauteur [lignes n] [bandeau largeur] [popup]"));
        return 2;
    }
    const TRect ancrage = Bounds(args[0].toInt(), args[1].toInt(), args[2].toInt(), args[3].toInt());
    std::unique_ptr<TContenuSalles, FreeObjectDeleter> contenu(NewObject<TContenuSalles>());
    int32_t largeurBandeau = 0;
    TypeOptionsSelec options{TypeOptionSelec::cSelecResterSurPerteFocus};
    for (qsizetype i = 4; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("lignes") && i + 1 < args.size())
            contenu->Nb = args[++i].toInt();
        else if (args[i] == QStringLiteral("bandeau") && i + 1 < args.size())
            largeurBandeau = args[++i].toInt();
        else if (args[i] == QStringLiteral("popup"))
            options.Exclure(TypeOptionSelec::cSelecResterSurPerteFocus);
    }

    QWidget hote;
    hote.setWindowTitle(QStringLiteral("Fiche hôte"));
    hote.setGeometry(40, 40, 300, 200);
    hote.show();
    auto* dialogue = CreerFiche<TVWSelec>(&hote, QStringLiteral("Choix"), nullptr, ancrage);
    if (largeurBandeau > 0) {
        auto* bandeau = new QWidget(dialogue);
        bandeau->resize(largeurBandeau, 30);
        dialogue->SetControleAdditionnel(bandeau, TAlign::alTop, false);
    }

    const QPointer<TVWSelec> garde(dialogue);
    QTimer::singleShot(700, dialogue, [&] {
        const QRect g = garde->geometry(), f = garde->frameGeometry();
        Dire(QStringLiteral("pret %1 %2 %3 %4 %5 %6 %7 %8 %9").arg(garde->winId()).arg(g.x()).arg(g.y()).arg(g.width())
                 .arg(g.height()).arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height()));
        const QPoint ailleurs = hote.mapToGlobal(QPoint(150, 150));
        Dire(QStringLiteral("ailleurs %1 %2").arg(ailleurs.x()).arg(ailleurs.y()));
    });
    QSocketNotifier entree(0, QSocketNotifier::Read);
    QObject::connect(&entree, &QSocketNotifier::activated, &app, [&] {
        char c[256];
        const ssize_t n = read(0, c, sizeof c);
        if (n <= 0) {
            entree.setEnabled(false);
            if (garde) garde->Fermer(TVWSelec::cResultatEchec);
        } else if (QByteArray(c, int(n)).contains("fermer") && garde) {
            garde->Fermer(TVWSelec::cResultatAnnule);
        }
    });
    const int32_t r = dialogue->Executer(contenu.get(), options, {});
    Dire(QStringLiteral("resultat %1").arg(r));
    delete garde.data();
    return 0;
}
