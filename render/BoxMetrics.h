#pragma once

// Place and size of the calendar box, in twips.
struct BoxMetrics {
    double left = 0;        // X0: outer left edge within the picture
    double top = 0;         // Y0: outer top edge within the picture
    double width = 0;       // W: outer width, sizing border included
    double height = 0;      // H: outer height, sizing border included
    double innerWidth = 0;  // SW: drawable width inside the border
    double innerHeight = 0; // SH: drawable height inside the border
};
