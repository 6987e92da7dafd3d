// The grid's five timers and the moving dashes drawn around rectangles of cells.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/drawing/Canvas.h"

#include <QTimerEvent>
#include <algorithm>

void TVelloriaListe::DemarrerMinuterie(int32_t AId, int32_t ADelai)
{
    // Ids run from 1 to 5 and index the arrays from 0 to 4; other ids are ignored.
    if (AId < 1 || AId > 5) return;
    QBasicTimer& t = FMinuteries[size_t(AId - 1)];
    t.stop();
    FDelais[size_t(AId - 1)] = ADelai;
    t.start(ADelai, this);
}

void TVelloriaListe::ArreterMinuterie(int32_t AId)
{
    if (AId < 1 || AId > 5) return;
    FMinuteries[size_t(AId - 1)].stop();
}

bool TVelloriaListe::MinuterieActive(int32_t AId) const
{
    return AId >= 1 && AId <= 5 && FMinuteries[size_t(AId - 1)].isActive();
}

int32_t TVelloriaListe::DelaiMinuterieActive(int32_t AId) const
{
    // FDelais keeps the last delay after a stop, so the active test is what gives 0 for a stopped
    // timer.
    return MinuterieActive(AId) ? FDelais[size_t(AId - 1)] : 0;
}

int32_t TVelloriaListe::IdQtMinuterie(int32_t AId) const
{
    return MinuterieActive(AId) ? FMinuteries[size_t(AId - 1)].timerId() : 0;
}

void TVelloriaListe::SetSurMinuterie(int32_t AId, std::function<void()> AGestionnaire)
{
    if (AId >= 1 && AId <= 5) FSurMinuterie[size_t(AId - 1)] = std::move(AGestionnaire);
}

void TVelloriaListe::timerEvent(QTimerEvent* AEvent)
{
    for (int32_t id = 1; id <= 5; ++id)
    {
        const QBasicTimer& t = FMinuteries[size_t(id - 1)];
        // The event carries Qt's timer id, not the grid's number from 1 to 5, so each active timer
        // is compared in turn.
        if (!t.isActive() || t.timerId() != AEvent->timerId()) continue;
        // The dashes have their own tick, and a handler set for that id is not called. An active
        // timer without a handler still uses up its event.
        if (id == MinuteriePointilles) TickPointilles();
        else if (const auto& gestionnaire = FSurMinuterie[size_t(id - 1)]) gestionnaire();
        return;
    }
    QWidget::timerEvent(AEvent);
}

void TVelloriaListe::SetZonesRect(const std::vector<TRect>& ARects)
{
    if (!FZonesRect.empty())
    {
        // The old dashes are stopped and their area invalidated before the list is replaced; an
        // empty new list leaves the timer stopped.
        ArreterPointillesAnimes();
        InvaliderListe();
        FZonesRect.clear();
    }
    FZonesRect = ARects;
    if (!FZonesRect.empty()) DemarrerPointillesAnimes();
}

void TVelloriaListe::DemarrerPointillesAnimes()
{
    // Length of a dash and of a gap: with characters 16 pixels high, 8 drawn and 8 blank. At least
    // 1, so the pattern has a length.
    FDemiPointille = std::max(FTailleCar.cy / 2, 1);
    DemarrerMinuterie(MinuteriePointilles, DelaiMinuterie(MinuteriePointilles));
}

void TVelloriaListe::ArreterPointillesAnimes()
{
    ArreterMinuterie(MinuteriePointilles);
}

void TVelloriaListe::TickPointilles()
{
    // Not while the grid paints, its owner's event runs or the mouse resizes, moves or selects.
    if (FEnPeinture || FDansEvenementOwner || (FEtatListe >= 1 && FEtatListe <= 5)) return;
    // The phase runs from 0 to 2 * FDemiPointille - 1: with 8, it goes from 15 back to 0.
    if (++FPhasePointilles >= 2 * FDemiPointille) FPhasePointilles = 0;
    // The dashes are drawn on the window by the paint, which reads the phase.
    for (const TRect& r : FZonesRect) update(r.Left - 1, r.Top - 1, r.Width() + 3, r.Height() + 3);
}

void TVelloriaListe::DessinerPointillesAnimes(TCanvas& ACanvas) const
{
    // Guards the modulo below against a zero divisor.
    const int32_t d = std::max(FDemiPointille, 1);
    for (const TRect& r : FZonesRect)
    {
        // A white band two pixels wide lies under each side, so the gaps show white instead of the
        // cells.
        ACanvas.Brush.Color = clWhite;
        ACanvas.Brush.Style = TBrushStyle::bsSolid;
        ACanvas.FillRect(Rect(r.Left - 1, r.Top - 1, r.Right + 1, r.Top + 1));
        ACanvas.FillRect(Rect(r.Right - 1, r.Top - 1, r.Right + 1, r.Bottom + 1));
        ACanvas.FillRect(Rect(r.Left - 1, r.Bottom - 1, r.Right + 1, r.Bottom + 1));
        ACanvas.FillRect(Rect(r.Left - 1, r.Top - 1, r.Left + 1, r.Bottom + 1));
        ACanvas.Pen.Color = clGreen;
        // Clockwise from the top-left corner; the pattern runs on from one side to the next.
        const TPoint coins[5] = {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}, {r.Left, r.Top}};
        int64_t parcouru = 0;
        for (int c = 0; c < 4; ++c)
        {
            const TPoint a = coins[c], b = coins[c + 1];
            const int32_t longueur = std::abs(b.X - a.X) + std::abs(b.Y - a.Y);
            const int32_t dx = (b.X > a.X) - (b.X < a.X), dy = (b.Y > a.Y) - (b.Y < a.Y);
            int32_t s = 0;
            while (s < longueur)
            {
                // With d = 8 and a phase of 3, the first corner gives t = -3. C++ keeps the sign
                // in %, so 16 is added to reach 13: a gap with 3 pixels left, then a dash of 8. A
                // growing phase moves the dashes clockwise.
                const int64_t t = parcouru + s - FPhasePointilles;
                const int64_t dansMotif = ((t % (2 * d)) + 2 * d) % (2 * d);
                // At least 1, so the loop moves on at each pass.
                const int32_t reste = int32_t(dansMotif < d ? d - dansMotif : 2 * d - dansMotif);
                const int32_t fin = std::min(longueur, s + reste);
                if (dansMotif < d)
                {
                    ACanvas.MoveTo(a.X + dx * s, a.Y + dy * s);
                    ACanvas.LineTo(a.X + dx * fin, a.Y + dy * fin);
                }
                s = fin;
            }
            // A dash cut by a corner continues on the next side, because the distance is carried
            // over.
            parcouru += longueur;
        }
    }
}
