#include "store/SteelCatalogueData.h"

namespace kestro {

namespace {

// Area, modulus and inertia are written as the published cm figure times a
// power of ten (cm^2 e2, cm^3 e3, cm^4 e4) so each row can be checked against
// the printed tables by eye; the stored values are all in mm units.
//
// Sections were chosen so that the elastic modulus rises strictly along each
// selection chain, (1,1..17) then (2,18..21) or (3,18..25), and within each
// option; the area rises with it everywhere but at two hollow sections.
constexpr std::array<CatalogueRow, 75> kRows{{
    // Option 1: universal beams, 127 to 762 deep. Where two beams have about
    // the same area the one with more modulus is kept, so the ladder favours
    // the deeper, more efficient beam.
    {1, 1, "ub 127x76x13", 16.5e2f, 127.0f, 76.0f, 74.6e3f, 7.6f, 18.4f, 473e4f},
    {1, 2, "ub 152x89x16", 20.3e2f, 152.4f, 88.7f, 109e3f, 7.7f, 21.0f, 834e4f},
    {1, 3, "ub 178x102x19", 24.3e2f, 177.8f, 101.2f, 153e3f, 7.9f, 23.7f, 1360e4f},
    {1, 4, "ub 203x102x23", 29.4e2f, 203.2f, 101.8f, 207e3f, 9.3f, 23.6f, 2100e4f},
    {1, 5, "ub 254x102x25", 32.0e2f, 257.2f, 101.9f, 266e3f, 8.4f, 21.5f, 3410e4f},
    {1, 6, "ub 254x102x28", 36.1e2f, 260.4f, 102.2f, 308e3f, 10.0f, 22.2f, 4000e4f},
    {1, 7, "ub 254x146x31", 39.7e2f, 251.4f, 146.1f, 351e3f, 8.6f, 33.6f, 4410e4f},
    {1, 8, "ub 305x102x33", 41.8e2f, 312.7f, 102.4f, 416e3f, 10.8f, 21.5f, 6500e4f},
    {1, 9, "ub 305x127x37", 47.2e2f, 304.4f, 123.4f, 471e3f, 10.7f, 26.7f, 7170e4f},
    {1, 10, "ub 305x165x40", 51.3e2f, 303.4f, 165.0f, 560e3f, 10.2f, 38.6f, 8500e4f},
    {1, 11, "ub 305x165x46", 58.7e2f, 306.6f, 165.7f, 646e3f, 11.8f, 39.0f, 9900e4f},
    {1, 12, "ub 356x171x51", 64.9e2f, 355.0f, 171.5f, 796e3f, 11.5f, 38.6f, 14100e4f},
    {1, 13, "ub 406x178x54", 69.0e2f, 402.6f, 177.7f, 930e3f, 10.9f, 38.5f, 18700e4f},
    {1, 14, "ub 406x178x60", 76.5e2f, 406.4f, 177.9f, 1060e3f, 12.8f, 39.7f, 21600e4f},
    {1, 15, "ub 406x178x67", 85.5e2f, 409.4f, 178.8f, 1190e3f, 14.3f, 39.9f, 24300e4f},
    {1, 16, "ub 457x191x74", 94.6e2f, 457.0f, 190.4f, 1460e3f, 14.5f, 42.0f, 33300e4f},
    {1, 17, "ub 457x191x82", 104e2f, 460.0f, 191.3f, 1610e3f, 16.0f, 42.3f, 37100e4f},
    {1, 18, "ub 457x191x89", 114e2f, 463.4f, 191.9f, 1770e3f, 17.7f, 42.9f, 41000e4f},
    {1, 19, "ub 457x191x98", 125e2f, 467.2f, 192.8f, 1960e3f, 19.6f, 43.3f, 45700e4f},
    {1, 20, "ub 533x210x101", 129e2f, 536.7f, 210.0f, 2290e3f, 17.4f, 45.7f, 61500e4f},
    {1, 21, "ub 533x210x109", 139e2f, 539.5f, 210.8f, 2480e3f, 18.8f, 46.0f, 66800e4f},
    {1, 22, "ub 533x210x122", 155e2f, 544.5f, 211.9f, 2790e3f, 21.3f, 46.7f, 76000e4f},
    {1, 23, "ub 610x229x125", 159e2f, 612.2f, 229.0f, 3220e3f, 19.6f, 49.7f, 98600e4f},
    {1, 24, "ub 686x254x140", 178e2f, 683.5f, 253.7f, 3990e3f, 19.0f, 53.9f, 136000e4f},
    {1, 25, "ub 762x267x147", 187e2f, 754.0f, 265.2f, 4470e3f, 17.5f, 54.0f, 169000e4f},

    // Option 2: universal columns. 305x305x137 is left out because it has
    // more area but less modulus than 356x368x129. 305x305x283 would fit on
    // both, but its inertia is below that of 356x406x235, so 356x406x509 and
    // 592 fill the top of the range instead and inertia rises too.
    {2, 1, "uc 152x152x23", 29.2e2f, 152.4f, 152.2f, 164e3f, 6.8f, 37.0f, 1250e4f},
    {2, 2, "uc 152x152x30", 38.3e2f, 157.6f, 152.9f, 222e3f, 9.4f, 38.3f, 1750e4f},
    {2, 3, "uc 152x152x37", 47.1e2f, 161.8f, 154.4f, 273e3f, 11.5f, 38.7f, 2210e4f},
    {2, 4, "uc 152x152x44", 56.1e2f, 166.0f, 155.9f, 326e3f, 13.6f, 39.2f, 2700e4f},
    {2, 5, "uc 203x203x46", 58.7e2f, 203.2f, 203.6f, 450e3f, 11.0f, 51.3f, 4570e4f},
    {2, 6, "uc 203x203x52", 66.3e2f, 206.2f, 204.3f, 510e3f, 12.5f, 51.8f, 5260e4f},
    {2, 7, "uc 203x203x60", 76.4e2f, 209.6f, 205.8f, 584e3f, 14.2f, 52.0f, 6120e4f},
    {2, 8, "uc 203x203x71", 90.4e2f, 215.8f, 206.4f, 706e3f, 17.3f, 53.0f, 7620e4f},
    {2, 9, "uc 254x254x73", 93.1e2f, 254.1f, 254.6f, 898e3f, 14.2f, 64.8f, 11400e4f},
    {2, 10, "uc 254x254x89", 113e2f, 260.3f, 256.3f, 1100e3f, 17.3f, 65.5f, 14300e4f},
    {2, 11, "uc 305x305x97", 123e2f, 307.9f, 305.3f, 1450e3f, 15.4f, 76.9f, 22200e4f},
    {2, 12, "uc 305x305x118", 150e2f, 314.5f, 307.4f, 1760e3f, 18.7f, 77.7f, 27700e4f},
    {2, 13, "uc 356x368x129", 164e2f, 355.6f, 368.6f, 2260e3f, 17.5f, 94.3f, 40200e4f},
    {2, 14, "uc 356x368x153", 195e2f, 362.0f, 370.5f, 2680e3f, 20.7f, 94.9f, 48600e4f},
    {2, 15, "uc 356x368x177", 226e2f, 368.2f, 372.6f, 3100e3f, 23.8f, 95.4f, 57100e4f},
    {2, 16, "uc 356x368x202", 257e2f, 374.6f, 374.7f, 3540e3f, 27.0f, 96.0f, 66300e4f},
    {2, 17, "uc 356x406x235", 299e2f, 381.0f, 394.8f, 4150e3f, 30.2f, 102.0f, 79100e4f},
    {2, 18, "uc 356x406x287", 366e2f, 393.6f, 399.0f, 5070e3f, 36.5f, 103.0f, 99900e4f},
    {2, 19, "uc 356x406x340", 433e2f, 406.4f, 403.0f, 6030e3f, 42.9f, 104.0f, 123000e4f},
    {2, 20, "uc 356x406x393", 501e2f, 419.0f, 407.0f, 7000e3f, 49.2f, 105.0f, 147000e4f},
    {2, 21, "uc 356x406x467", 595e2f, 436.6f, 412.2f, 8380e3f, 58.0f, 107.0f, 183000e4f},
    {2, 22, "uc 356x406x509", 649e2f, 446.0f, 416.0f, 9170e3f, 62.7f, 108.0f, 204000e4f},
    {2, 23, "uc 356x406x551", 702e2f, 455.6f, 418.5f, 9960e3f, 67.5f, 109.0f, 227000e4f},
    {2, 24, "uc 356x406x592", 755e2f, 465.0f, 421.0f, 10800e3f, 72.3f, 109.0f, 250000e4f},
    {2, 25, "uc 356x406x634", 808e2f, 474.6f, 424.0f, 11600e3f, 77.0f, 110.0f, 275000e4f},

    // Option 3: square hollow sections, hot-finished. Width equals depth and
    // the one radius of gyration serves both axes.
    {3, 1, "shs 40x40x3.2", 4.60e2f, 40.0f, 40.0f, 5.11e3f, 3.2f, 14.9f, 10.2e4f},
    {3, 2, "shs 50x50x3.2", 5.88e2f, 50.0f, 50.0f, 8.49e3f, 3.2f, 19.0f, 21.2e4f},
    {3, 3, "shs 50x50x4", 7.19e2f, 50.0f, 50.0f, 9.99e3f, 4.0f, 18.6f, 25.0e4f},
    {3, 4, "shs 60x60x4", 8.79e2f, 60.0f, 60.0f, 15.1e3f, 4.0f, 22.7f, 45.4e4f},
    {3, 5, "shs 60x60x5", 10.7e2f, 60.0f, 60.0f, 17.8e3f, 5.0f, 22.3f, 53.3e4f},
    {3, 6, "shs 70x70x5", 12.7e2f, 70.0f, 70.0f, 25.3e3f, 5.0f, 26.4f, 88.5e4f},
    {3, 7, "shs 80x80x5", 14.7e2f, 80.0f, 80.0f, 34.2e3f, 5.0f, 30.5f, 137e4f},
    {3, 8, "shs 90x90x5", 16.7e2f, 90.0f, 90.0f, 44.4e3f, 5.0f, 34.5f, 200e4f},
    {3, 9, "shs 100x100x5", 18.7e2f, 100.0f, 100.0f, 55.9e3f, 5.0f, 38.6f, 279e4f},
    {3, 10, "shs 120x120x5", 22.7e2f, 120.0f, 120.0f, 83.0e3f, 5.0f, 46.8f, 498e4f},
    {3, 11, "shs 120x120x6.3", 28.2e2f, 120.0f, 120.0f, 100e3f, 6.3f, 46.2f, 603e4f},
    {3, 12, "shs 140x140x6.3", 33.3e2f, 140.0f, 140.0f, 141e3f, 6.3f, 54.4f, 984e4f},
    {3, 13, "shs 150x150x6.3", 35.8e2f, 150.0f, 150.0f, 163e3f, 6.3f, 58.5f, 1220e4f},
    {3, 14, "shs 160x160x6.3", 38.3e2f, 160.0f, 160.0f, 187e3f, 6.3f, 62.6f, 1500e4f},
    {3, 15, "shs 180x180x6.3", 43.3e2f, 180.0f, 180.0f, 241e3f, 6.3f, 70.7f, 2170e4f},
    {3, 16, "shs 200x200x6.3", 48.4e2f, 200.0f, 200.0f, 301e3f, 6.3f, 78.9f, 3010e4f},
    {3, 17, "shs 200x200x8", 60.8e2f, 200.0f, 200.0f, 371e3f, 8.0f, 78.1f, 3710e4f},
    // Above item 17 the hollow sections continue the chain from ub 457x191x82
    // (item 17 of option 1, 1610 cm^3), so each is stronger in modulus; two
    // of them carry less area than the one before.
    {3, 18, "shs 350x350x12.5", 167e2f, 350.0f, 350.0f, 1800e3f, 12.5f, 137.0f, 31500e4f},
    {3, 19, "shs 400x400x10", 155e2f, 400.0f, 400.0f, 1960e3f, 10.0f, 159.0f, 39100e4f},
    {3, 20, "shs 350x350x14.2", 189e2f, 350.0f, 350.0f, 2010e3f, 14.2f, 137.0f, 35200e4f},
    {3, 21, "shs 350x350x16", 211e2f, 350.0f, 350.0f, 2230e3f, 16.0f, 136.0f, 38900e4f},
    {3, 22, "shs 400x400x12.5", 192e2f, 400.0f, 400.0f, 2390e3f, 12.5f, 158.0f, 47800e4f},
    {3, 23, "shs 400x400x14.2", 217e2f, 400.0f, 400.0f, 2680e3f, 14.2f, 157.0f, 53500e4f},
    {3, 24, "shs 400x400x16", 243e2f, 400.0f, 400.0f, 2970e3f, 16.0f, 156.0f, 59300e4f},
    {3, 25, "shs 400x400x20", 300e2f, 400.0f, 400.0f, 3580e3f, 20.0f, 155.0f, 71500e4f},
}};

}  // namespace

const std::array<CatalogueRow, 75>& builtInSteelCatalogue()
{
    return kRows;
}

}  // namespace kestro
