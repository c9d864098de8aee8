import QtQuick
import QuorvelAnalyticsTest as T

T.BeaconView {}
