/*
 * Turns the constant tables below into an in-memory catalog and answers lookups on it.
 * Catalog::create copies the tables into lists, merges the per-location texts into the matching
 * locations, adds generated branches and fills in the extras, promotions and deals. The lookup
 * methods then search those lists and return pointers to the stored elements, not copies, so a
 * result holds only while the catalog lives and its lists are unchanged. Records refer to each
 * other by plain strings, such as location codes and vehicle types, and nothing checks that a
 * reference resolves.
 */
#include "Catalog.h"

#include <QRandomGenerator>

namespace {

// Rows fill this struct by position, so a new field needs a value in the same place in each row.
// Neighbours of the same type, such as the run of text fields or the two prices, can be swapped
// without a compile error. create() decodes the text as Latin-1, so anything outside that set
// would come out garbled.
struct L {
    // The key that the extras, fee, ski-area and deal lists refer to. It must be unique, because
    // the lookup stops at the first match and a second row with the same code could not be found
    // by code.
    const char* code;
    const char* name;
    const char* addr1;
    // An empty string, not a null pointer, where there is no second line.
    const char* addr2;
    const char* city;
    // Compared with the literal "FL" in optionsAt and carried as a restriction by SUNSHINE15, so
    // it has to be the two-letter code and not the full name.
    const char* state;
    const char* stateName;
    // Kept as text so that a leading zero survives, as in "02128" for BOS, and so that Canadian
    // codes with letters and a space, such as "L5P 1B2", fit the same field.
    const char* zip;
    // Location derives country name, currency and culture from this value. Only an exact "CA"
    // selects the Canadian ones; any other text falls back to the United States.
    const char* country;
    const char* phone;
    // Latitude and longitude in decimal degrees. All rows lie north of the equator and west of
    // Greenwich, so the latitude is positive and the longitude negative.
    double lat;
    double lon;
    // Decides the fleet: fleetAt offers each model at an airport, but leaves some out elsewhere.
    bool airport;
    // Copied to Location::priceFactor. 1.00 is the neutral level; the table runs from 0.85 at LAS
    // to 1.40 at NYC01.
    double factor;
    // Copied to Location::facilityCharge. It is 0.00 for the city branches and the Canadian
    // airports, and also for MSP and ANC.
    double facility;
    // Joins locations of one urban area even across state lines: EWR in New Jersey has the same
    // text as JFK and LGA. It is empty where the table names no area, as for AUS, so an empty
    // value must not be taken as a group of its own.
    const char* metro;
};

// Rental locations: airports first, then city branches. Phone numbers are of the 555-01xx
// kind, reserved for fiction.
const L kLocations[] = {
    {"ATL", "ATLANTA HARTSFIELD-JACKSON INTL AIRPORT", "2200 Rental Car Center Pkwy", "", "ATLANTA", "GA", "GEORGIA", "30337", "US", "(404) 555-0101", 33.6407, -84.4277, true, 1.00, 5.00, "Atlanta"},
    {"BOS", "BOSTON LOGAN INTL AIRPORT", "15 Transportation Way", "", "BOSTON", "MA", "MASSACHUSETTS", "02128", "US", "(617) 555-0102", 42.3656, -71.0096, true, 1.20, 6.00, "Boston"},
    {"BWI", "BALTIMORE WASHINGTON INTL AIRPORT", "7432 New Ridge Rd", "", "HANOVER", "MD", "MARYLAND", "21076", "US", "(410) 555-0103", 39.1774, -76.6684, true, 1.00, 3.75, "Baltimore"},
    {"CLT", "CHARLOTTE DOUGLAS INTL AIRPORT", "5501 Josh Birmingham Pkwy", "", "CHARLOTTE", "NC", "NORTH CAROLINA", "28208", "US", "(704) 555-0104", 35.2140, -80.9431, true, 0.95, 4.00, ""},
    {"DCA", "WASHINGTON REAGAN NATIONAL AIRPORT", "2401 Smith Blvd", "Terminal Garage A", "ARLINGTON", "VA", "VIRGINIA", "22202", "US", "(703) 555-0105", 38.8512, -77.0402, true, 1.15, 2.50, "Washington DC"},
    {"IAD", "WASHINGTON DULLES INTL AIRPORT", "1 Saarinen Cir", "", "DULLES", "VA", "VIRGINIA", "20166", "US", "(703) 555-0106", 38.9531, -77.4565, true, 1.10, 2.50, "Washington DC"},
    {"DEN", "DENVER INTL AIRPORT", "24530 E 78th Ave", "", "DENVER", "CO", "COLORADO", "80249", "US", "(303) 555-0107", 39.8561, -104.6737, true, 1.05, 2.15, "Denver"},
    {"DFW", "DALLAS FORT WORTH INTL AIRPORT", "2424 E 38th St", "Rental Car Center", "DALLAS", "TX", "TEXAS", "75261", "US", "(972) 555-0108", 32.8998, -97.0403, true, 0.95, 5.00, "Dallas-Fort Worth"},
    {"DAL", "DALLAS LOVE FIELD AIRPORT", "8008 Herb Kelleher Way", "", "DALLAS", "TX", "TEXAS", "75235", "US", "(214) 555-0109", 32.8471, -96.8518, true, 0.95, 4.00, "Dallas-Fort Worth"},
    {"IAH", "HOUSTON GEORGE BUSH INTERCONTINENTAL AIRPORT", "17330 Palmetto Pines Dr", "", "HOUSTON", "TX", "TEXAS", "77032", "US", "(281) 555-0110", 29.9902, -95.3368, true, 0.95, 4.00, "Houston"},
    {"HOU", "HOUSTON HOBBY AIRPORT", "7800 Airport Blvd", "", "HOUSTON", "TX", "TEXAS", "77061", "US", "(713) 555-0111", 29.6454, -95.2789, true, 0.90, 4.00, "Houston"},
    {"AUS", "AUSTIN BERGSTROM INTL AIRPORT", "3600 Presidential Blvd", "", "AUSTIN", "TX", "TEXAS", "78719", "US", "(512) 555-0112", 30.1975, -97.6664, true, 1.00, 5.95, ""},
    {"SAT", "SAN ANTONIO INTL AIRPORT", "9800 Airport Blvd", "", "SAN ANTONIO", "TX", "TEXAS", "78216", "US", "(210) 555-0113", 29.5337, -98.4698, true, 0.90, 5.00, ""},
    {"DTW", "DETROIT METRO WAYNE COUNTY AIRPORT", "9000 Middlebelt Rd", "", "ROMULUS", "MI", "MICHIGAN", "48174", "US", "(734) 555-0114", 42.2162, -83.3554, true, 0.95, 2.00, "Detroit"},
    {"EWR", "NEWARK LIBERTY INTL AIRPORT", "3 Brewster Rd", "", "NEWARK", "NJ", "NEW JERSEY", "07114", "US", "(973) 555-0115", 40.6895, -74.1745, true, 1.25, 5.00, "New York City"},
    {"JFK", "NEW YORK JFK INTL AIRPORT", "305 Federal Cir", "", "JAMAICA", "NY", "NEW YORK", "11430", "US", "(718) 555-0116", 40.6413, -73.7781, true, 1.35, 6.00, "New York City"},
    {"LGA", "NEW YORK LAGUARDIA AIRPORT", "90-05 25th Ave", "", "EAST ELMHURST", "NY", "NEW YORK", "11369", "US", "(718) 555-0117", 40.7769, -73.8740, true, 1.30, 6.00, "New York City"},
    {"LAS", "LAS VEGAS HARRY REID INTL AIRPORT", "7135 Gilespie St", "Rent-A-Car Center", "LAS VEGAS", "NV", "NEVADA", "89119", "US", "(702) 555-0118", 36.0840, -115.1537, true, 0.85, 4.50, "Las Vegas"},
    {"LAX", "LOS ANGELES INTL AIRPORT", "9020 Aviation Blvd", "", "LOS ANGELES", "CA", "CALIFORNIA", "90045", "US", "(310) 555-0119", 33.9416, -118.4085, true, 1.20, 9.00, "Los Angeles"},
    {"SFO", "SAN FRANCISCO INTL AIRPORT", "780 N McDonnell Rd", "Rental Car Center", "SAN FRANCISCO", "CA", "CALIFORNIA", "94128", "US", "(650) 555-0120", 37.6213, -122.3790, true, 1.25, 10.00, "San Francisco Bay Area"},
    {"SAN", "SAN DIEGO INTL AIRPORT", "3355 Admiral Boland Way", "", "SAN DIEGO", "CA", "CALIFORNIA", "92101", "US", "(619) 555-0121", 32.7338, -117.1933, true, 1.10, 9.00, "San Diego"},
    {"SJC", "SAN JOSE MINETA INTL AIRPORT", "1659 Airport Blvd", "", "SAN JOSE", "CA", "CALIFORNIA", "95110", "US", "(408) 555-0122", 37.3639, -121.9289, true, 1.10, 10.00, "San Francisco Bay Area"},
    {"OAK", "OAKLAND INTL AIRPORT", "7600 Earhart Rd", "", "OAKLAND", "CA", "CALIFORNIA", "94621", "US", "(510) 555-0123", 37.7126, -122.2197, true, 1.05, 10.00, "San Francisco Bay Area"},
    {"SNA", "ORANGE COUNTY JOHN WAYNE AIRPORT", "18601 Airport Way", "", "SANTA ANA", "CA", "CALIFORNIA", "92707", "US", "(949) 555-0124", 33.6762, -117.8675, true, 1.10, 9.00, "Los Angeles"},
    {"SMF", "SACRAMENTO INTL AIRPORT", "6900 Airport Blvd", "", "SACRAMENTO", "CA", "CALIFORNIA", "95837", "US", "(916) 555-0125", 38.6954, -121.5908, true, 1.00, 9.00, ""},
    {"MSP", "MINNEAPOLIS ST PAUL INTL AIRPORT", "4300 Glumack Dr", "", "ST PAUL", "MN", "MINNESOTA", "55111", "US", "(612) 555-0126", 44.8848, -93.2223, true, 1.00, 0.00, "Minneapolis-St Paul"},
    {"ORD", "CHICAGO O'HARE INTL AIRPORT", "10000 W Balmoral Ave", "", "CHICAGO", "IL", "ILLINOIS", "60666", "US", "(773) 555-0127", 41.9742, -87.9073, true, 1.15, 8.00, "Chicago"},
    {"MDW", "CHICAGO MIDWAY INTL AIRPORT", "5700 S Cicero Ave", "", "CHICAGO", "IL", "ILLINOIS", "60638", "US", "(773) 555-0128", 41.7868, -87.7522, true, 1.10, 8.00, "Chicago"},
    {"PHL", "PHILADELPHIA INTL AIRPORT", "8000 Essington Ave", "", "PHILADELPHIA", "PA", "PENNSYLVANIA", "19153", "US", "(215) 555-0129", 39.8744, -75.2424, true, 1.05, 8.00, "Philadelphia"},
    {"PIT", "PITTSBURGH INTL AIRPORT", "1000 Airport Blvd", "", "PITTSBURGH", "PA", "PENNSYLVANIA", "15231", "US", "(412) 555-0130", 40.4919, -80.2329, true, 0.90, 4.00, ""},
    {"PHX", "PHOENIX SKY HARBOR INTL AIRPORT", "1805 E Sky Harbor Cir S", "Rental Car Center", "PHOENIX", "AZ", "ARIZONA", "85034", "US", "(602) 555-0131", 33.4352, -112.0101, true, 1.00, 6.00, "Phoenix"},
    {"SEA", "SEATTLE TACOMA INTL AIRPORT", "3150 S 160th St", "", "SEATAC", "WA", "WASHINGTON", "98188", "US", "(206) 555-0132", 47.4502, -122.3088, true, 1.10, 6.00, "Seattle"},
    {"PDX", "PORTLAND INTL AIRPORT", "7000 NE Airport Way", "", "PORTLAND", "OR", "OREGON", "97218", "US", "(503) 555-0133", 45.5898, -122.5951, true, 1.00, 6.00, ""},
    {"SLC", "SALT LAKE CITY INTL AIRPORT", "3850 W Terminal Dr", "", "SALT LAKE CITY", "UT", "UTAH", "84122", "US", "(801) 555-0134", 40.7899, -111.9791, true, 1.00, 5.00, ""},
    {"STL", "ST LOUIS LAMBERT INTL AIRPORT", "10701 Lambert International Blvd", "", "ST LOUIS", "MO", "MISSOURI", "63145", "US", "(314) 555-0135", 38.7487, -90.3700, true, 0.90, 3.00, ""},
    {"MCI", "KANSAS CITY INTL AIRPORT", "1 International Sq", "", "KANSAS CITY", "MO", "MISSOURI", "64153", "US", "(816) 555-0136", 39.2976, -94.7139, true, 0.90, 5.00, ""},
    {"BNA", "NASHVILLE INTL AIRPORT", "1 Terminal Dr", "", "NASHVILLE", "TN", "TENNESSEE", "37214", "US", "(615) 555-0137", 36.1263, -86.6774, true, 1.00, 4.00, ""},
    {"MSY", "NEW ORLEANS LOUIS ARMSTRONG INTL AIRPORT", "1 Terminal Dr", "", "KENNER", "LA", "LOUISIANA", "70062", "US", "(504) 555-0138", 29.9934, -90.2580, true, 1.00, 5.00, "New Orleans"},
    {"RDU", "RALEIGH DURHAM INTL AIRPORT", "2400 John Brantley Blvd", "", "MORRISVILLE", "NC", "NORTH CAROLINA", "27560", "US", "(919) 555-0139", 35.8801, -78.7880, true, 0.95, 3.00, ""},
    {"HNL", "HONOLULU DANIEL K INOUYE INTL AIRPORT", "3055 Koapaka St", "", "HONOLULU", "HI", "HAWAII", "96819", "US", "(808) 555-0140", 21.3245, -157.9251, true, 1.30, 4.50, "Honolulu"},
    {"OGG", "MAUI KAHULUI AIRPORT", "850 Keolani Pl", "", "KAHULUI", "HI", "HAWAII", "96732", "US", "(808) 555-0141", 20.8986, -156.4305, true, 1.30, 4.50, ""},
    {"ANC", "ANCHORAGE TED STEVENS INTL AIRPORT", "5000 W International Airport Rd", "", "ANCHORAGE", "AK", "ALASKA", "99502", "US", "(907) 555-0142", 61.1743, -149.9962, true, 1.25, 0.00, ""},
    {"MCO", "ORLANDO INTL AIRPORT", "1 Jeff Fuqua Blvd", "Terminal A, Level 1", "ORLANDO", "FL", "FLORIDA", "32827", "US", "(407) 555-0143", 28.4312, -81.3081, true, 0.95, 2.50, "Orlando"},
    {"TPA", "TAMPA INTL AIRPORT", "4100 George J Bean Pkwy", "Rental Car Center", "TAMPA", "FL", "FLORIDA", "33607", "US", "(813) 555-0144", 27.9755, -82.5332, true, 0.95, 2.50, "Tampa Bay"},
    {"MIA", "MIAMI INTL AIRPORT", "3900 NW 25th St", "Rental Car Center", "MIAMI", "FL", "FLORIDA", "33142", "US", "(305) 555-0145", 25.7959, -80.2870, true, 1.05, 4.85, "Miami"},
    {"FLL", "FORT LAUDERDALE HOLLYWOOD INTL AIRPORT", "3200 SW 4th Ave", "Rental Car Center", "FORT LAUDERDALE", "FL", "FLORIDA", "33315", "US", "(954) 555-0146", 26.0742, -80.1506, true, 1.00, 4.95, "Miami"},
    {"RSW", "FORT MYERS SOUTHWEST FLORIDA INTL AIRPORT", "11000 Terminal Access Rd", "", "FORT MYERS", "FL", "FLORIDA", "33913", "US", "(239) 555-0147", 26.5362, -81.7552, true, 0.95, 3.00, ""},
    {"JAX", "JACKSONVILLE INTL AIRPORT", "2400 Yankee Clipper Dr", "", "JACKSONVILLE", "FL", "FLORIDA", "32218", "US", "(904) 555-0148", 30.4941, -81.6879, true, 0.90, 3.00, ""},
    {"PBI", "WEST PALM BEACH INTL AIRPORT", "1000 James L Turnage Blvd", "", "WEST PALM BEACH", "FL", "FLORIDA", "33415", "US", "(561) 555-0149", 26.6832, -80.0956, true, 1.00, 3.50, "Miami"},
    {"YYZ", "TORONTO PEARSON INTL AIRPORT", "6301 Silver Dart Dr", "Terminal 1 Parking Garage, Level 1", "MISSISSAUGA", "ON", "ONTARIO", "L5P 1B2", "CA", "(905) 555-0150", 43.6777, -79.6248, true, 1.00, 0.00, "Greater Toronto"},
    {"YVR", "VANCOUVER INTL AIRPORT", "3211 Grant McConachie Way", "", "RICHMOND", "BC", "BRITISH COLUMBIA", "V7B 0A4", "CA", "(604) 555-0151", 49.1967, -123.1815, true, 1.05, 0.00, "Vancouver"},
    {"YUL", "MONTREAL TRUDEAU INTL AIRPORT", "975 Boul Romeo-Vachon N", "", "DORVAL", "QC", "QUEBEC", "H4Y 1H1", "CA", "(514) 555-0152", 45.4706, -73.7408, true, 1.00, 0.00, "Montreal"},
    {"YYC", "CALGARY INTL AIRPORT", "2000 Airport Rd NE", "", "CALGARY", "AB", "ALBERTA", "T2E 6W5", "CA", "(403) 555-0153", 51.1215, -114.0076, true, 0.95, 0.00, ""},
    {"YOW", "OTTAWA MACDONALD CARTIER INTL AIRPORT", "1000 Airport Pkwy Private", "", "OTTAWA", "ON", "ONTARIO", "K1V 9B4", "CA", "(613) 555-0154", 45.3225, -75.6692, true, 0.95, 0.00, ""},
    {"YEG", "EDMONTON INTL AIRPORT", "1000 Airport Rd", "", "EDMONTON", "AB", "ALBERTA", "T9E 0V3", "CA", "(780) 555-0155", 53.3097, -113.5797, true, 0.90, 0.00, ""},
    {"YHZ", "HALIFAX STANFIELD INTL AIRPORT", "1 Bell Blvd", "", "HALIFAX", "NS", "NOVA SCOTIA", "B2T 1K2", "CA", "(902) 555-0156", 44.8808, -63.5086, true, 0.95, 0.00, ""},
    {"YWG", "WINNIPEG RICHARDSON INTL AIRPORT", "2000 Wellington Ave", "", "WINNIPEG", "MB", "MANITOBA", "R3H 1C2", "CA", "(204) 555-0157", 49.9100, -97.2399, true, 0.90, 0.00, ""},
    {"ORL01", "ORLANDO INTERNATIONAL DRIVE", "8815 International Dr", "", "ORLANDO", "FL", "FLORIDA", "32819", "US", "(407) 555-0158", 28.4310, -81.4700, false, 0.90, 0.00, "Orlando"},
    {"MIA02", "MIAMI BEACH COLLINS AVE", "1650 Collins Ave", "", "MIAMI BEACH", "FL", "FLORIDA", "33139", "US", "(305) 555-0159", 25.7907, -80.1300, false, 1.05, 0.00, "Miami"},
    {"TPA01", "TAMPA WESTSHORE", "4950 W Kennedy Blvd", "Suite 110", "TAMPA", "FL", "FLORIDA", "33609", "US", "(813) 555-0160", 27.9450, -82.5240, false, 0.90, 0.00, "Tampa Bay"},
    {"NYC01", "NEW YORK MANHATTAN WEST 57TH ST", "340 W 57th St", "", "NEW YORK", "NY", "NEW YORK", "10019", "US", "(212) 555-0161", 40.7676, -73.9864, false, 1.40, 0.00, "New York City"},
    {"CHI01", "CHICAGO DOWNTOWN MICHIGAN AVE", "150 E Huron St", "", "CHICAGO", "IL", "ILLINOIS", "60611", "US", "(312) 555-0162", 41.8947, -87.6228, false, 1.15, 0.00, "Chicago"},
    {"SFO01", "SAN FRANCISCO UNION SQUARE", "320 O'Farrell St", "", "SAN FRANCISCO", "CA", "CALIFORNIA", "94102", "US", "(415) 555-0163", 37.7862, -122.4098, false, 1.25, 0.00, "San Francisco Bay Area"},
    {"LAX01", "SANTA MONICA", "1821 Lincoln Blvd", "", "SANTA MONICA", "CA", "CALIFORNIA", "90404", "US", "(310) 555-0164", 34.0155, -118.4862, false, 1.15, 0.00, "Los Angeles"},
    {"DEN01", "DENVER DOWNTOWN UNION STATION", "1701 Wynkoop St", "", "DENVER", "CO", "COLORADO", "80202", "US", "(303) 555-0165", 39.7530, -104.9998, false, 1.00, 0.00, "Denver"},
    {"TOR01", "TORONTO DOWNTOWN FRONT ST", "200 Front St W", "", "TORONTO", "ON", "ONTARIO", "M5V 3K2", "CA", "(416) 555-0166", 43.6447, -79.3866, false, 1.00, 0.00, "Greater Toronto"},
    {"VAN01", "VANCOUVER DOWNTOWN BURRARD ST", "1070 Burrard St", "", "VANCOUVER", "BC", "BRITISH COLUMBIA", "V6Z 2R9", "CA", "(604) 555-0167", 49.2808, -123.1260, false, 1.05, 0.00, "Vancouver"},
};

// Texts kept apart from the location rows because few locations have them. create() joins them by
// code; a code that matches no location is silently ignored, and a location without an entry keeps
// these three texts empty.
struct Extra {
    const char* code;
    // Either this or the instruction may be empty on its own, as in the DEN and TOR01 entries.
    // Unlike the location rows, these texts are decoded as UTF-8.
    const char* descr;
    const char* instruction;
    // Points to one of the shared policy texts below or to an empty string. It is not optional as
    // a pointer: each row supplies one.
    const char* debitCard;
};

// Shared by the entries for MCO, TPA, MIA and ORL01, so an edit here changes all four. The other
// Florida locations have no policy text, since the join goes by location code and not by state.
const char kDebitFlorida[] =
    "Debit cards are accepted at this location with a round-trip airline ticket that matches the rental dates. "
    "A hold of the estimated charges plus USD 200 is placed on the account at pick-up and released after the return.";
// Shared by the JFK and NYC01 entries. LGA has no entry and therefore no policy text, although it
// lies in the same metro area.
const char kDebitNewYork[] =
    "Debit cards are accepted only for economy to full-size cars, with two forms of identification and a current "
    "utility bill. A hold of the estimated charges plus USD 300 is placed on the account.";

// Descriptions, arrival instructions and debit-card policies of some locations.
const Extra kExtras[] = {
    {"ATL", "Rental Car Center, one stop on the SkyTrain from the Domestic Terminal.",
     "Take the ATL SkyTrain from the Domestic Terminal to the Rental Car Center; our counter is on level 1.", ""},
    {"DEN", "", "Follow the signs to Level 5, Island 4, where the rental car shuttles stop every 10 minutes.", ""},
    {"JFK", "", "Take the AirTrain to Federal Circle station; our counter is in the rental car area.", kDebitNewYork},
    {"LAS", "Open 24 hours. The Rent-A-Car Center serves both terminals.",
     "Take the blue-and-white Rent-A-Car shuttle from outside baggage claim to the Rent-A-Car Center.", ""},
    {"LAX", "", "Board the purple rental car shuttle at the lower-level island outside baggage claim.", ""},
    {"SFO", "", "Take the AirTrain Blue Line to the Rental Car Center station.", ""},
    {"MCO", "Counters on Level 1 of Terminals A and B; cars in the parking garage across the street.",
     "Counters are on Level 1 of both terminals. Cars are in the parking garage directly across the street.", kDebitFlorida},
    {"TPA", "", "Take the SkyConnect train from the Main Terminal to the Rental Car Center.", kDebitFlorida},
    {"MIA", "The MIA Rental Car Center is open 24 hours.", "Take the MIA Mover from Level 3 of the terminal to the Rental Car Center.", kDebitFlorida},
    {"YYZ", "", "Counters are on the ground level of the Terminal 1 and Terminal 3 parking garages.", ""},
    {"ORL01", "Next to the convention center, with free hotel pick-up along International Drive.", "", kDebitFlorida},
    {"NYC01", "Midtown Manhattan, between 8th and 9th Avenues.",
     "Enter the garage from 57th Street; the counter is on the ground floor. Cars are brought up within 15 minutes.", kDebitNewYork},
    {"TOR01", "Steps from Union Station and the convention centre.", "", ""},
    {"HNL", "", "Take the rental car shuttle from the center median outside baggage claim.", ""},
};

// Codes of the locations that get Location::zeroEnergyFee. They must be spelled exactly as in the
// location table, as the comparison in create() is case-sensitive.
const char* const kZeroEnergyFee[] = {"MSP", "ANC", "PDX", "DEN01"};

// Filled by position like the location rows. Passengers and bags, and the two flags, are adjacent
// fields of the same type, so swapping them compiles and only shows up as wrong data.
struct V {
    // The key for Catalog::vehicle, which ignores letter case. Keep it unique, or the later of two
    // rows becomes unreachable by code.
    const char* sipp;
    // Not just a label: the FAMILY promotion lists vehicle types by this text, so renaming
    // "Minivan" here without changing it there would leave the promotion naming a type that no
    // longer exists.
    const char* type;
    const char* make;
    const char* model;
    int passengers;
    int bags;
    const char* image;
    BodyStyle body;
    double rate;
    // Becomes VehicleModel::ccRequired. It is set for CDAR and FFAR only.
    bool cc;
    // False keeps the model at airports. This applies to LCAR, FFAR and MVAR, so a city branch has
    // 10 of the 13 models.
    bool city;
    // Zero stands for no limit and not for no miles; LCAR, with 150 a day, is the only model with
    // a limit.
    int miles;
};

// The fleet in the order the service quotes it.
const V kVehicles[] = {
    {"ECAR", "Economy", "Chevrolet", "Spark", 4, 1, "economy", BodyStyle::Hatchback, 34.99, false, true, 0},
    {"CCAR", "Compact", "Nissan", "Versa", 5, 2, "compact", BodyStyle::Sedan, 37.99, false, true, 0},
    {"CDAR", "Compact", "Ford", "Focus", 5, 2, "compact-hatchback", BodyStyle::Hatchback, 39.99, true, true, 0},
    {"ICAR", "Intermediate", "Toyota", "Corolla", 5, 3, "intermediate", BodyStyle::Sedan, 41.99, false, true, 0},
    {"SCAR", "Standard", "Volkswagen", "Jetta", 5, 3, "standard", BodyStyle::Sedan, 44.99, false, true, 0},
    {"FCAR", "Full Size", "Chevrolet", "Malibu", 5, 4, "fullsize", BodyStyle::Sedan, 47.99, false, true, 0},
    {"PCAR", "Premium", "Chrysler", "300", 5, 4, "premium", BodyStyle::Luxury, 62.99, false, true, 0},
    {"LCAR", "Luxury", "Cadillac", "CT5", 5, 4, "luxury", BodyStyle::Luxury, 89.99, false, false, 150},
    {"IFAR", "Intermediate SUV", "Ford", "Escape", 5, 3, "suv-intermediate", BodyStyle::Suv, 52.99, false, true, 0},
    {"SFAR", "Standard SUV", "Ford", "Edge", 5, 4, "suv-standard", BodyStyle::Suv, 58.99, false, true, 0},
    {"FFAR", "Full Size SUV", "Chevrolet", "Tahoe", 7, 5, "suv-fullsize", BodyStyle::LargeSuv, 79.99, true, false, 0},
    {"MVAR", "Minivan", "Chrysler", "Pacifica", 7, 4, "minivan", BodyStyle::Minivan, 72.99, false, false, 0},
    {"STAR", "Convertible", "Ford", "Mustang Convertible", 4, 2, "convertible", BodyStyle::Convertible, 69.99, false, true, 0},
};

} // namespace

// Builds the whole catalog in one pass and returns it by value. The order of each list is the
// order of its table, which fleetAt and optionsAt preserve. The seed affects only the generated
// branches, so with a synthetic count of zero or less the result is the same for any seed.
Catalog Catalog::create(int synthetic, quint32 seed)
{
    Catalog c;
    // The fixed locations go in first and the generated ones after them, so the fixed rows keep
    // their positions whatever the synthetic count is.
    for (const L& l : kLocations) {
        Location loc;
        loc.code = QString::fromLatin1(l.code);
        loc.name = QString::fromLatin1(l.name);
        loc.addr1 = QString::fromLatin1(l.addr1);
        loc.addr2 = QString::fromLatin1(l.addr2);
        loc.city = QString::fromLatin1(l.city);
        loc.state = QString::fromLatin1(l.state);
        loc.stateName = QString::fromLatin1(l.stateName);
        loc.zip = QString::fromLatin1(l.zip);
        loc.country = QString::fromLatin1(l.country);
        loc.phone = QString::fromLatin1(l.phone);
        loc.lat = l.lat;
        loc.lon = l.lon;
        loc.airport = l.airport;
        loc.priceFactor = l.factor;
        loc.facilityCharge = l.facility;
        loc.metro = QString::fromLatin1(l.metro);
        // Scans the whole table for each location, which is cheap at this size and runs only at
        // creation. There is no break, so if a code were listed twice the later entry would
        // replace all three texts of the earlier one.
        for (const Extra& e : kExtras) {
            if (loc.code == QLatin1String(e.code)) {
                loc.descr = QString::fromUtf8(e.descr);
                loc.importantInstruction = QString::fromUtf8(e.instruction);
                loc.debitCardPolicy = QString::fromUtf8(e.debitCard);
            }
        }
        // Locations that are not listed keep the default of false from the struct.
        for (const char* z : kZeroEnergyFee)
            if (loc.code == QLatin1String(z))
                loc.zeroEnergyFee = true;
        // The list stores a copy, so the merged texts and the fee flag have to be set before this
        // line.
        c.locations.append(loc);
    }

    // Generated branches spread over the continental United States, for load tests.
    static const char* const states[][3] = {
        {"TX", "TEXAS", "DALLAS"}, {"CA", "CALIFORNIA", "FRESNO"}, {"FL", "FLORIDA", "OCALA"},
        {"NY", "NEW YORK", "ALBANY"}, {"IL", "ILLINOIS", "PEORIA"}, {"OH", "OHIO", "COLUMBUS"},
        {"GA", "GEORGIA", "MACON"}, {"WA", "WASHINGTON", "SPOKANE"}, {"CO", "COLORADO", "BOULDER"},
        {"AZ", "ARIZONA", "TUCSON"}, {"MI", "MICHIGAN", "LANSING"}, {"NC", "NORTH CAROLINA", "DURHAM"},
    };
    // A generator of its own with a fixed seed makes the branches repeatable. The values depend on
    // the order of the draws, so adding, removing or moving one below changes the branches for an
    // existing seed. Raising the count only adds branches at the end and leaves the earlier ones
    // as they were.
    QRandomGenerator rng(seed);
    for (int i = 1; i <= synthetic; ++i) {
        // Picks one row, so that state code, state name and city belong together. The cast selects
        // the int overload of bounded, whose upper limit is exclusive; the index therefore stays
        // inside the array.
        const auto& s = states[rng.bounded(int(std::size(states)))];
        Location loc;
        // Pads the number with zeros to five digits: 7 gives SYN00007. Five is a minimum width, so
        // 100000 gives SYN100000 and the codes stay unique, though longer.
        loc.code = QStringLiteral("SYN%1").arg(i, 5, 10, QLatin1Char('0'));
        loc.city = QString::fromLatin1(s[2]);
        // Needs the city set on the line before. The first arg call fills %1 and the second fills
        // %2, giving for example "DALLAS BRANCH 00007".
        loc.name = QStringLiteral("%1 BRANCH %2").arg(loc.city).arg(i, 5, 10, QLatin1Char('0'));
        // House numbers run from 100 to 9899, because bounded(9800) yields 0 to 9799.
        loc.addr1 = QStringLiteral("%1 Main St").arg(100 + rng.bounded(9800));
        loc.state = QString::fromLatin1(s[0]);
        loc.stateName = QString::fromLatin1(s[1]);
        // Starting at 10000 keeps the number at five digits without padding; the highest value is
        // 99998. It is drawn independently of the state, so the two need not agree.
        loc.zip = QStringLiteral("%1").arg(10000 + rng.bounded(89999));
        loc.country = QStringLiteral("US");
        // The last two digits are the branch number modulo 100, which keeps them at two places.
        // Branches 7 and 107 both get (555) 555-0107, so a phone number does not identify a
        // branch.
        loc.phone = QStringLiteral("(555) 555-01%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        // Latitude from 25 up to 49 and, below, longitude from -124 up to -67. The point is drawn
        // without regard to the chosen state, so a branch named after Dallas may lie far from
        // Texas.
        loc.lat = 25.0 + rng.generateDouble() * 24.0;
        loc.lon = -124.0 + rng.generateDouble() * 57.0;
        // Has to be set explicitly, since Location defaults to true. It gives the generated
        // branches the smaller city fleet.
        loc.airport = false;
        // Gives a factor from 0.85 up to 1.15. The facility charge, metro area and descriptive
        // texts are not set and keep their defaults.
        loc.priceFactor = 0.85 + rng.generateDouble() * 0.3;
        c.locations.append(loc);
    }

    // Copies the fleet in table order. The fields correspond one to one, under longer names in
    // VehicleModel.
    for (const V& v : kVehicles) {
        VehicleModel m;
        m.sipp = QString::fromLatin1(v.sipp);
        m.type = QString::fromLatin1(v.type);
        m.make = QString::fromLatin1(v.make);
        m.model = QString::fromLatin1(v.model);
        m.passengers = v.passengers;
        m.bags = v.bags;
        m.image = QString::fromLatin1(v.image);
        m.body = v.body;
        m.dailyRate = v.rate;
        m.ccRequired = v.cc;
        m.cityBranches = v.city;
        m.milesPerDay = v.miles;
        c.vehicles.append(m);
    }

    using W = ExtraOption::Where;
    // Each entry fills ExtraOption by position: code, type, category, description, price, unit,
    // information, detail type and where it is offered. The information text is HTML, so special
    // characters are written as entities. Most entries are offered everywhere; SKI and PPASS are
    // the two that optionsAt filters. FPO is the only one priced per rental instead of per day.
    c.options = {
        {"GPS", "Equipment", "Equipment", "Navigation System", 14.99, "Day",
         "<p>Turn-by-turn voice navigation in English, French and Spanish.&nbsp;Maps of the United States and "
         "Canada are kept up to date, with points of interest and live traffic.</p>",
         "Equipment", W::Everywhere},
        {"CSS", "Equipment", "Equipment", "Child Safety Seat", 13.99, "Day",
         "<p>Rear- or forward-facing seats for children up to 40&nbsp;lbs. For your child&rsquo;s safety our "
         "staff cannot install the seat.</p>",
         "Equipment", W::Everywhere},
        {"BST", "Equipment", "Equipment", "Booster Seat", 11.99, "Day",
         "<p>For children from 40 to 80&nbsp;lbs who have outgrown a child safety seat.</p>", "Equipment", W::Everywhere},
        {"XMR", "Equipment", "Equipment", "Satellite Radio", 5.99, "Day",
         "<p>More than 150 channels of commercial-free music, sports, news and talk&trade;.</p>", "Equipment",
         W::Everywhere},
        {"FPO", "Equipment", "Fuel", "Fuel Purchase Option", 64.99, "PerRental",
         "<p>Buy a full tank at pick-up at a competitive price and return the car at any fuel level.&nbsp;No "
         "refund for unused fuel.</p>",
         "Equipment", W::Everywhere},
        {"SKI", "Equipment", "Equipment", "Ski Rack", 12.99, "Day",
         "<p>Carries up to four pairs of skis or two snowboards. Available from November to April.</p>", "Equipment",
         W::SkiAreas},
        {"PPASS", "Equipment", "Toll", "PlatePass All-Inclusive Toll Service", 11.99, "Day",
         "<p>PlatePass is activated automatically the first time you drive through a cashless toll lane; you pay the "
         "daily fee only for the days you use it, capped per rental.&nbsp;No transponder is needed.</p>",
         "None", W::Florida},
        {"LDW", "Coverage", "Protection", "Loss Damage Waiver", 29.99, "Day",
         "<p>Relieves you of financial responsibility for loss of or damage to the rental car, provided the rental "
         "agreement is followed.</p>",
         "Coverage", W::Everywhere},
        {"LIS", "Coverage", "Protection", "Liability Insurance Supplement", 16.99, "Day",
         "<p>Up to USD 1,000,000 of third-party liability protection for bodily injury and property damage.</p>",
         "Coverage", W::Everywhere},
        {"PAI", "Coverage", "Protection", "Personal Accident Insurance", 6.99, "Day",
         "<p>Accidental death and medical expense benefits for you and your passengers.</p>", "Coverage", W::Everywhere},
        {"PEC", "Coverage", "Protection", "Personal Effects Coverage", 3.99, "Day",
         "<p>Covers the loss of or damage to personal belongings in the car, up to USD 600 per person.</p>",
         "Coverage", W::Everywhere},
        {"PKG", "Coverage", "Package", "Premium Protection Package", 49.99, "Day",
         "<p>Loss Damage Waiver, Liability Insurance Supplement and Personal Accident Insurance together, at a "
         "saving of more than 10&nbsp;per cent.</p>",
         "Coverage", W::Everywhere},
        {"RSP", "Coverage", "Protection", "Roadside Plus", 6.99, "Day",
         "<p>Covers lost keys, lock-outs, flat tyres, jump starts and running out of fuel, 24 hours a day.</p>",
         "Coverage", W::Everywhere},
    };

    // Fields by position: code, percent off, amount off, minimum days, expired, state, country,
    // city branches only, weekend pick-up only, vehicle types, free option. An empty string or
    // list means no restriction. WEEKLY50, for example, takes 50 off once, needs 5 days and is
    // limited to the US. FAMILY refers to vehicle types and to the option code CSS, so both must
    // match the entries above.
    c.promotions = {
        {"SUNSHINE15", 15, 0, 0, false, "FL", "", false, false, {}, ""},
        {"CANADA10", 10, 0, 0, false, "", "CA", false, false, {}, ""},
        {"WEEKLY50", 0, 50, 5, false, "", "US", false, false, {}, ""},
        {"FAMILY", 10, 0, 0, false, "", "", false, false,
         {"Intermediate SUV", "Standard SUV", "Full Size SUV", "Minivan"}, "CSS"},
        {"CITYWKND", 20, 0, 0, false, "", "", true, true, {}, ""},
        {"EXPIRED201", 25, 0, 0, true, "", "", false, false, {}, ""},
    };

    // The code of each deal is also the code of a promotion above, and the texts repeat its terms,
    // so a change to a percentage or minimum has to be made in both places. The location codes are
    // listed by hand: a new Florida location would come under SUNSHINE15 through its state but
    // would not appear in the deal. Generated branches are not listed in any deal.
    c.deals = {
        {"SUNSHINE15", "Sunshine State Savings", "sunshine",
         "<p><b>Save 15%</b> on the base rate at every Florida location, from Orlando to Miami Beach.</p>"
         "<p>Use promotion code <b>SUNSHINE15</b>. Taxes, fees and optional items are extra.</p>",
         {"MCO", "TPA", "MIA", "FLL", "RSW", "JAX", "PBI", "ORL01", "MIA02", "TPA01"}},
        {"WEEKLY50", "Take the Week Off", "weekly",
         "<p><b>USD 50 off</b> rentals of five days or more at our major US airports.</p>"
         "<p>Use promotion code <b>WEEKLY50</b>.</p>",
         {"ATL", "BOS", "DEN", "DFW", "LAS", "LAX", "ORD", "PHX", "SEA", "SFO", "MCO", "MIA", "JFK", "EWR"}},
        {"CANADA10", "Discover Canada", "canada",
         "<p><b>Save 10%</b> from coast to coast at our Canadian locations.</p><p>Use promotion code <b>CANADA10</b>.</p>",
         {"YYZ", "YVR", "YUL", "YYC", "YOW", "YEG", "YHZ", "YWG", "TOR01", "VAN01"}},
        {"FAMILY", "Family Road Trip", "family",
         "<p>A <b>free child safety seat</b> and <b>10% off</b> SUVs and minivans for the whole family.</p>"
         "<p>Use promotion code <b>FAMILY</b>.</p>",
         {"MCO", "TPA", "LAX", "SAN", "LAS", "DEN", "SLC", "PHX", "HNL", "OGG", "YYZ", "YVR"}},
        {"CITYWKND", "City Weekend", "city",
         "<p><b>Save 20%</b> on weekend rentals picked up Thursday to Sunday at our city branches.</p>"
         "<p>Use promotion code <b>CITYWKND</b>.</p>",
         {"NYC01", "CHI01", "SFO01", "LAX01", "DEN01", "TOR01", "VAN01", "ORL01", "MIA02", "TPA01"}},
    };
    return c;
}

namespace {
// The element of `list` whose `key` member equals `value`, ignoring letter case.
template <typename T>
const T* findBy(const QList<T>& list, QString T::*key, const QString& value)
{
    // Goes through the list from the front and returns the first match. Blanks around the searched
    // value are dropped, so " atl " finds ATL, but the stored key is compared as it stands.
    // Iterating by reference matters, because the address of the element itself is returned.
    for (const T& item : list)
        if ((item.*key).compare(value.trimmed(), Qt::CaseInsensitive) == 0)
            return &item;
    // An unknown value is a normal outcome and not an error; callers have to test for null before
    // using the result.
    return nullptr;
}
} // namespace

// Finds fixed and generated locations alike, for instance "syn00007" if at least seven branches
// were generated.
const Location* Catalog::location(const QString& code) const { return findBy(locations, &Location::code, code); }
// Looks in the whole fleet without regard to location, so a hit does not mean that the car is
// offered at a given branch; fleetAt decides that.
const VehicleModel* Catalog::vehicle(const QString& sipp) const { return findBy(vehicles, &VehicleModel::sipp, sipp); }
// Also ignores place and season: SKI is found in July, although optionsAt would leave it out.
const ExtraOption* Catalog::option(const QString& code) const { return findBy(options, &ExtraOption::code, code); }
// Returns a promotion whatever its terms, including EXPIRED201 with its expired flag set. The
// caller has to check the flag and the restrictions on state, country, days, weekday and vehicle
// type.
const Promotion* Catalog::promotion(const QString& code) const { return findBy(promotions, &Promotion::code, code); }

// An airport gets all models; elsewhere only those marked for city branches remain. The location
// is read only for its airport flag and need not come from this catalog.
QList<const VehicleModel*> Catalog::fleetAt(const Location& location) const
{
    // Holds addresses of elements in the vehicles list and owns nothing, so the entries must not
    // be deleted or kept beyond the catalog.
    QList<const VehicleModel*> out;
    for (const VehicleModel& v : vehicles)
        if (location.airport || v.cityBranches)
            out.append(&v);
    return out;
}

// Keeps the catalog order and drops only the extras whose place or season does not fit. From the
// 13 extras, ATL gets 11 in any month, since both SKI and PPASS fall away; MCO gets 12 with PPASS,
// and DEN gets 12 in January with SKI.
QList<const ExtraOption*> Catalog::optionsAt(const Location& location, int month) const
{
    // Matched by exact location code, not by state, so a generated Colorado branch is not a ski
    // area. A new location near the slopes has to be added here to offer the rack.
    static const char* const skiAreas[] = {"DEN", "DEN01", "SLC", "YYC", "YVR", "VAN01", "YEG"};
    QList<const ExtraOption*> out;
    for (const ExtraOption& o : options) {
        // Tests state and country together, so that a state code counts as Florida only within the
        // US. Generated Florida branches pass as well.
        if (o.where == ExtraOption::Where::Florida && !(location.state == QLatin1String("FL") && location.country == QLatin1String("US")))
            continue;
        if (o.where == ExtraOption::Where::SkiAreas) {
            bool ski = false;
            // Once a code has matched, the flag stays true for the rest of the loop.
            for (const char* s : skiAreas)
                ski = ski || location.code == QLatin1String(s);
            // Months 5 to 10 are out of season, so April and November still offer the rack, in
            // line with the text of the SKI entry. The month is not checked for range: 0 or 13
            // would count as in season.
            if (!ski || (month > 4 && month < 11))
                continue;
        }
        out.append(&o);
    }
    return out;
}
