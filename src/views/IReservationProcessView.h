#pragma once

class QObject;

// A step of the booking flow (the rate-shop list, the vehicle details, the booking details).
// When the reservation session has timed out and its alert is closed while such a step is the
// shown screen, the application calls returnToFirstStep, which pops the step's fixed number of
// screens. A step derives from QuorvelView and from this interface:
//     class NewReservationVehicleDetailsView : public QuorvelView, public IReservationProcessView {
//         ...
//         void returnToFirstStep() override { navigator()->popViews(3); }
//     };
class IReservationProcessView {
public:
    virtual ~IReservationProcessView() = default;
    virtual void returnToFirstStep() = 0;

    // The step interface of a screen, or null when the screen is not a booking step.
    static IReservationProcessView* of(QObject* view);
};
