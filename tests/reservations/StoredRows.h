#pragma once

#include "core/sql/SQLManager.h"

#include <QSignalSpy>
#include <QtTest>

// The rows of the reservations database, after the database is open and a row query of its
// own has completed. Queries of the screens (a list reading the table again after a late
// outcome) may complete meanwhile: the wait is for at least one.
inline QList<ReservationRow> storedRows()
{
    SQLManager* db = SQLManager::getInstance();
    [&] { QTRY_VERIFY(db->isOpen()); }();
    QSignalSpy complete(db, &SQLManager::complete);
    db->getReservations();
    [&] { QTRY_VERIFY(complete.size() >= 1); }();
    return db->rows();
}
