#pragma once
// Printables, sources and a target for driving the report engine in tests and benchmarks.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "printing/DessinImp.h"
#include "printing/Rapport.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

// A letter source: its name makes the document's.
class TSourceLettreEssai : public TSourceImprimable
{
    VW_CLASS(TSourceLettreEssai, TSourceImprimable)
public:
    explicit TSourceLettreEssai(QString ANom = {}) : Nom(std::move(ANom)) {}
    QString Nom;
};

// Prints one block per entry of Blocs (per source), each drawn as a framed text; what it was
// given is kept for the test to look at.
class TImprimableEssai : public TImprimable
{
    VW_CLASS(TImprimableEssai, TImprimable)
public:
    explicit TImprimableEssai(TRapport* ARapport, std::vector<TSize> ABlocs = {})
        : TImprimable(ARapport), Blocs(std::move(ABlocs))
    {
        FOptions = std::make_unique<TOptionsImprimable>();
        FOptions->GouttieresBlocs.SetUnite(TypeUniteImp::impPixel);
        FOptions->GouttieresBlocs.SetValeur(0, 0);
        FOptions->GouttieresBlocs.SetValeur(1, 0);
    }

    std::vector<TSize> Blocs;
    TypeOptionsBloc OptionsBloc = obBlocFixe;
    bool RienNImprime = false;
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    std::function<void(TImprimableEssai&, TBlocImpression&)> AuBloc;   // may raise
    QString Texte = QStringLiteral("Bloc");

    struct TypeBlocRecu
    {
        int32_t Page = 0;
        TRect   Rect;
        QString Source;
        TSize   Corps;   // the page's body then
    };
    std::vector<TypeBlocRecu> Recus;

    // the blocks of each source, when set
    std::function<std::vector<TSize>(TSourceImprimable*)> BlocsParSource;

    void Preparer() override
    {
        FPosition = 0;
        if (BlocsParSource) Blocs = BlocsParSource(Source());
        TImprimable::Preparer();
    }
    bool EstTermine() override { return FPosition >= Blocs.size(); }
    TSize GetTailleBloc(bool, bool, TypeOptionsBloc& AOptions) override
    {
        AOptions = OptionsBloc;
        return Blocs[FPosition];
    }
    bool Imprimer(TBlocImpression& ABloc, bool) override
    {
        if (AuBloc) AuBloc(*this, ABloc);
        if (RienNImprime) return false;
        auto* s = dynamic_cast<TSourceLettreEssai*>(Source());
        Recus.push_back({FRapport->NumeroDernierePage(), ABloc.Rect(), s ? s->Nom : QString(), FRapport->TaillePage()});
        TCanvas& c = *ABloc.Canvas();
        c.Pen.Color = clBlack;
        c.Brush.Style = TBrushStyle::bsClear;
        c.Rectangle(ABloc.Rect());
        c.Font.Color = clBlack;
        c.Font.Height = -Convertisseur().PicasEnPixelsY(11);
        if (Texte.contains(QLatin1Char('\n')))
            TDessinImp::EcrireTexteMultiligne(c, RectDansMarges(ABloc.Rect()), Texte, AlignHorizGauche, AlignVertHaut, 0,
                                              QStringLiteral(" "), QStringLiteral("."), true);
        else
            TDessinImp::EcrireTexte(c, RectDansMarges(ABloc.Rect()), Texte, AlignHorizGauche, AlignVertHaut, true,
                                    QStringLiteral("."));
        return true;
    }
    void PasserALaSuite() override { ++FPosition; }
    TPrinterOrientation GetOrientation() override { return Orientation; }
    void GetNomDocument(int32_t, QString& ANom) override
    {
        auto* s = dynamic_cast<TSourceLettreEssai*>(Source());
        ANom = s ? s->Nom : QString();
    }

private:
    size_t FPosition = 0;
};

// The image target answering true, so that a run goes on to the archives.
class TCibleImageEssai : public TCibleRapportImage
{
    VW_CLASS(TCibleImageEssai, TCibleRapportImage)
public:
    using TCibleRapportImage::TCibleRapportImage;
    bool Reponse = true;
    bool* Detruite = nullptr;
    ~TCibleImageEssai() override
    {
        if (Detruite) *Detruite = true;
    }
    bool Lancer() override { return Reponse; }
};

// A recorded page replayed onto a white picture of its size.
inline QImage RejouerPage(const QPicture& APage, int32_t ADpi)
{
    const QRect r = APage.boundingRect();
    QImage image(r.size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(ADpi / 0.0254));
    image.setDotsPerMeterY(qRound(ADpi / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    RejouerPageEnregistree(p, APage);
    p.end();
    return image;
}
