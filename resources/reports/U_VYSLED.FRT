# Notes of the income statement.
