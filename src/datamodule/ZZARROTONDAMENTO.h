#pragma once
// Decimal rounding that tolerates the representation error of binary
// floating point: 2.675, held as 2.67499999..., still rounds as 2.675.
// Computes in extended precision.

// ndfd: decimal digits to keep (negative: tens, hundreds ...).
// mode:
//   0 value unchanged
//   1 nearest, half to even          2 nearest, half toward +infinity
//   3 nearest, half toward -infinity 4 nearest, half toward zero
//   5 nearest, half away from zero   6 toward -infinity
//   7 toward +infinity               8 toward zero (truncate)
//   9 away from zero                 above 9: nearest, half to even, no allowance
// max_err_rel: the relative error allowed for the value; must be above zero.
// Not-a-number and infinities give 0.
long double DecimalRound(int ndfd, int mode, double max_err_rel, long double valore);
