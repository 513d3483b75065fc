/*
 * Computes the eigenvalues, and on request the unit eigenvectors, of a small dense real matrix
 * with Eigen's general solver. Both public functions go through solve, which copies the entries,
 * balances the copy, runs the solver and turns the vectors back to the original scale. A
 * non-finite entry or a failed solver gives an empty list, so the caller has to test for one.
 */
#include "common/kernel/modes.h"

#include <cmath>

#include <Eigen/Eigenvalues>

namespace kernel {

namespace {

std::vector<Eigenmode> solve(const SquareMatrix& matrix, bool vectors)
{
    const int n = matrix.size;
    Eigen::MatrixXd A(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (!std::isfinite(matrix(i, j)))
                return {};
            A(i, j) = matrix(i, j);
        }
    // Balanced first: the entries span many decades (a stiffness over a mass beside 1),
    // and a diagonal similarity keeps the eigenvalues while it evens the norms out.
    Eigen::VectorXd scale = Eigen::VectorXd::Ones(n);
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < n; ++i) {
            double column = 0, row = 0;
            for (int j = 0; j < n; ++j)
                if (j != i) {
                    column += std::fabs(A(j, i));
                    row += std::fabs(A(i, j));
                }
            // With a zero sum the loops below would drive the other sum down to 0 and f to an
            // enormous power of two.
            if (column == 0 || row == 0)
                continue;
            // f stays a power of two, so scaling by it changes exponents and, short of underflow,
            // no digits.
            double f = 1;
            const double sum = column + row;
            while (column < row / 4) {
                column *= 4;
                row /= 4;
                f *= 2;
            }
            while (column > row * 4) {
                column /= 4;
                row *= 4;
                f /= 2;
            }
            // A gain under 5 % is not applied, which lets the outer loop settle.
            if ((column + row) < 0.95 * sum) {
                changed = true;
                scale(i) *= f;
                // The diagonal entry is divided and multiplied back, so it keeps its value.
                A.row(i) /= f;
                A.col(i) *= f;
            }
        }
    }
    Eigen::EigenSolver<Eigen::MatrixXd> solver(A, vectors);
    if (solver.info() != Eigen::Success)
        return {};
    std::vector<Eigenmode> modes;
    for (int i = 0; i < n; ++i) {
        Eigenmode mode{solver.eigenvalues()(i), {}};
        if (vectors) {
            // Back from the balanced matrix S⁻¹AS: A's eigenvector is S times its own.
            Eigen::VectorXcd v = scale.cast<std::complex<double>>().cwiseProduct(solver.eigenvectors().col(i));
            // Scaling back changed the length, hence the new normalisation; a zero vector would
            // turn into NaN.
            if (const double norm = v.norm(); norm > 0)
                v /= norm;
            mode.vector.assign(v.data(), v.data() + n);
        }
        modes.push_back(std::move(mode));
    }
    return modes;
}

} // namespace

std::vector<std::complex<double>> eigenvalues(const SquareMatrix& matrix)
{
    std::vector<std::complex<double>> values;
    for (const Eigenmode& mode : solve(matrix, false))
        values.push_back(mode.value);
    return values;
}

std::vector<Eigenmode> eigenmodes(const SquareMatrix& matrix)
{
    return solve(matrix, true);
}

} // namespace kernel
